#pragma once
// Texts of counts and points, and the reading and checking of entered counts.

#include <cstddef>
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

// A field never shows a number cut to its width, which would read as a
// smaller number: a number whose whole part does not fit is shown as the
// field filled with '*', as spreadsheets do.
std::string overflowText(std::size_t width);
// The text when it has at most width characters, else overflowText(width).
// For whole numbers and clock times, where every character is whole part.
std::string fitToField(std::string_view text, std::size_t width);

// Every points value on the screens and in the text report takes 7 columns.
inline constexpr std::size_t PointsColumns = 7;
// The value with exactly three decimals, nothing cut: "12359952000.000",
// "1234.568", "-2.250", "0.000". A 5 in the fourth decimal of the exact
// value rounds away from zero.
std::string exactPointsText(const Real6& points);
// Whether the sign and the digits before the point of exactPointsText fit
// width columns.
bool wholePartFits(const Real6& points, std::size_t width);
// The value in 7 columns, right-aligned: exactPointsText cut after its
// seventh character (1234.5678 shows as 1234.56, 12345.5 as 12345.5), or
// overflowText(7) when the whole part needs more than 7 columns.
std::string pointsText(const Real6& points);
// The first width (at most 7) columns of pointsText, or overflowText(width)
// when the whole part needs more than width columns.
std::string pointsTextHead(const Real6& points, std::size_t width);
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
