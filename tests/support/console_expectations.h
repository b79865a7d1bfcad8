#pragma once
// What tests of the drawing code share: the attribute of each colour scheme,
// code page 852 texts from UTF-8, and counts read off the headless console.

#include <cstdint>
#include <string>
#include <string_view>

#include "text/cp852.h"
#include "tui/headless_console.h"

namespace zk::testing {

// Attributes of the schemes, as the colour table gives them.
inline constexpr std::uint8_t PlainAttr = 0x08;
inline constexpr std::uint8_t ActiveAttr = 0x7E;
inline constexpr std::uint8_t HeadingAttr = 0x0F;
inline constexpr std::uint8_t FrameAttr = 0x09;
inline constexpr std::uint8_t ValueAttr = 0x78;
inline constexpr std::uint8_t AlertAttr = 0x0C;
inline constexpr std::uint8_t HighlightAttr = 0x0E;

inline Cp852Text cp(std::string_view utf8) { return cp852::fromUtf8(utf8); }
inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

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

}  // namespace zk::testing
