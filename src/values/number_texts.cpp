#include "values/number_texts.h"

#include "data/record_layout.h"
#include "values/whole_number.h"

namespace zk {

std::string trimSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

std::string alignRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    // The empty text and a text of spaces only stay as they are.
    if (end == std::string_view::npos) return std::string(text);
    const std::size_t trailing = text.size() - end - 1;
    return std::string(trailing, ' ') + std::string(text.substr(0, end + 1));
}

std::string numberText(std::int32_t number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 8) digits.insert(0, 8 - digits.size(), ' ');
    return digits;
}

std::string overflowText(std::size_t width) { return std::string(width, '*'); }

std::string fitToField(std::string_view text, std::size_t width) {
    return text.size() <= width ? std::string(text) : overflowText(width);
}

std::int32_t parseNumber(std::string_view text) {
    // A number outside the count range is clamped into it rather than
    // wrapped, so that no out-of-range entry turns into a plausible count.
    const std::int32_t value = wholeNumberOrZero(trimSpaces(text));
    if (value < 0) return 0;
    if (value > layout::LargestCount) return layout::LargestCount;
    return value;
}

std::optional<std::int32_t> parseCount(std::string_view text) {
    const auto value = readWholeNumber(trimSpaces(text));
    if (!value || *value < 0 || *value > layout::LargestCount) return std::nullopt;
    return value;
}

ValueCheck checkNumber(std::string_view text) {
    const auto value = readWholeNumber(trimSpaces(text));
    const bool valid = value && *value >= 0 && *value <= LargestEnteredNumber;
    return ValueCheck{valid, valid ? 0 : 1};
}

}  // namespace zk
