#pragma once
// The one rule by which every text is read as a whole number: leading spaces,
// an optional sign, decimal digits or "$" and hexadecimal digits, nothing
// after, within the signed 32-bit range.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zk {

// The number, or nothing when the text is no number.
std::optional<std::int32_t> readWholeNumber(std::string_view text);

// The number, 0 when the text is no number.
std::int32_t wholeNumberOrZero(std::string_view text);

}  // namespace zk
