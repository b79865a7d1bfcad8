/*
 * Checks what was typed into a form's field and gives back the text the field is to show, or
 * nothing when it is refused. Counts pass through countText, so they come back right-aligned, and
 * countOf later reads the number out of that text.
 */
#include "entry/forms/form_values.h"

#include "screens/error_beep.h"
#include "values/number_texts.h"
#include "values/whole_number.h"

namespace zk::entry {

Cp852Text countText(std::int32_t value, int width) {
    std::string digits = std::to_string(value);
    // Only pads: 42 in width 5 becomes three blanks and "42", while a number wider than the field
    // keeps all its digits.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    return Cp852Text::fromBytes(digits);
}

std::string trimmed(const Cp852Text& text) { return trimSpaces(text.bytes()); }

std::int32_t countOf(const Cp852Text& text) { return wholeNumberOrZero(trimmed(text)); }

std::optional<Cp852Text> acceptTime(Console& console, const Cp852Text& text) {
    if (!isValidTime(console, text.bytes())) return std::nullopt;
    return text;
}

std::optional<Cp852Text> acceptCount(Console& console, const Cp852Text& text, std::int32_t largest) {
    const std::string t = trimmed(text);
    // The width is that of the untrimmed text, so the accepted count fills as many columns as were
    // passed in: "7   " comes back as "   7".
    const int width = static_cast<int>(text.size());
    if (t.empty()) return countText(0, width);
    const std::optional<std::int32_t> value = readWholeNumber(t);
    if (!value || *value < 0 || *value > largest) {
        errorBeep(console);
        return std::nullopt;
    }
    return countText(*value, width);
}

std::optional<Cp852Text> acceptVetel(Console& console, const Cp852Text& text) {
    // A text refused here never reaches acceptCount, so its beep does not sound on top.
    if (!isValidNumber(console, text.bytes())) return std::nullopt;
    return acceptCount(console, text, 255);
}

std::optional<Cp852Text> acceptText(Console& console, const Cp852Text& text, bool required) {
    const std::string t = trimmed(text);
    if (required && t.empty()) {
        errorBeep(console);
        return std::nullopt;
    }
    return Cp852Text::fromBytes(t);
}

}  // namespace zk::entry
