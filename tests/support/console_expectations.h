#pragma once
// What tests of the drawing code share: the attribute of each colour scheme,
// the attribute of a run of cells, and counts read off the headless console.

#include <cstdint>
#include <string>
#include <string_view>

#include "support/texts.h"
#include "tui/headless_console.h"

namespace zk::test {

// Attributes of the schemes, as the colour table gives them.
inline constexpr std::uint8_t PlainAttr = 0x08;
inline constexpr std::uint8_t ActiveAttr = 0x7E;
inline constexpr std::uint8_t HeadingAttr = 0x0F;
inline constexpr std::uint8_t FrameAttr = 0x09;
inline constexpr std::uint8_t ValueAttr = 0x78;
inline constexpr std::uint8_t AlertAttr = 0x0C;
inline constexpr std::uint8_t HighlightAttr = 0x0E;

// What attrSpan gives when the cells of a run differ.
inline constexpr std::uint8_t MixedAttr = 0xFF;

// The attribute every cell of column..column+length-1 has, or MixedAttr.
inline std::uint8_t attrSpan(const ScreenModel& screen, int column, int row, int length) {
    const std::uint8_t first = screen.cell(column, row).attr;
    for (int c = column; c < column + length; ++c) {
        if (screen.cell(c, row).attr != first) return MixedAttr;
    }
    return first;
}

// One error beep is three tones, the 200 Hz one in the middle.
inline int beepCount(const HeadlessConsole& console) {
    int count = 0;
    for (const auto& e : console.events()) {
        if (e.kind == ConsoleEvent::Kind::ToneOn && e.value == 200) ++count;
    }
    return count;
}

inline int keyReadCount(const HeadlessConsole& console) {
    int count = 0;
    for (const auto& e : console.events()) {
        if (e.kind == ConsoleEvent::Kind::KeyRead) ++count;
    }
    return count;
}

}  // namespace zk::test
