#pragma once
// The value checks of the forms' fields, as the viewer's fields check
// them, and the texts the fields show. Each check sounds its error beeps
// and gives the text the field shows once accepted, or nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "text/cp852_text.h"
#include "tui/console.h"

namespace zk::entry {

// A whole number right-aligned in width columns.
Cp852Text countText(std::int32_t value, int width);

// A clock time (the viewer's time check); the text as typed.
std::optional<Cp852Text> acceptTime(Console& console, const Cp852Text& text);
// A whole number 0..largest (an empty field is 0); right-aligned.
std::optional<Cp852Text> acceptCount(Console& console, const Cp852Text& text, std::int32_t largest);
// The Vétel count: the viewer's number check, then at most 255.
std::optional<Cp852Text> acceptVetel(Console& console, const Cp852Text& text);
// A text: trimmed of the blanks around it; required refuses an empty one.
std::optional<Cp852Text> acceptText(Console& console, const Cp852Text& text, bool required);

// The number a count field's accepted text holds.
std::int32_t countOf(const Cp852Text& text);
// The text without the blanks around it.
std::string trimmed(const Cp852Text& text);

}  // namespace zk::entry
