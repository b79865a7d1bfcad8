#pragma once
// Texts of counts and points, and the reading and checking of entered counts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/real6.h"
#include "values/value_check.h"

namespace zk {

std::string trimSpaces(std::string_view text);
std::string alignRight(std::string_view text);
std::string numberText(std::int32_t number);
std::string pointsText(const Real6& points);
// The trimmed text read as a whole number; 0 for no number. A number outside
// 0..65535 is clamped into that range (negative to 0, too large to 65535),
// never wrapped.
std::int32_t parseNumber(std::string_view text);
// The trimmed text's whole number when it lies in 0..65535, else nothing.
std::optional<std::int32_t> parseCount(std::string_view text);
// The largest count checkNumber accepts.
inline constexpr std::int32_t LargestEnteredNumber = 5000;
// A whole number 0..LargestEnteredNumber is accepted; anything else is
// refused with one error beep.
ValueCheck checkNumber(std::string_view text);

}  // namespace zk
