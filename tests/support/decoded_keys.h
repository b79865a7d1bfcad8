#pragma once
// What the terminal's key decoder is expected to give: one key code, an
// extended key (0, then the scan code), or an action without keys.

#include "tui/terminal/key_decoder.h"

namespace zk::test {

inline terminal::DecodedKey decodedCode(int code) { return {terminal::DecodedKey::Action::Keys, {code, 0}, 1}; }
inline terminal::DecodedKey decodedExtended(int scan) { return {terminal::DecodedKey::Action::Keys, {0, scan}, 2}; }
inline terminal::DecodedKey decodedAction(terminal::DecodedKey::Action a) { return {a, {0, 0}, 0}; }

}  // namespace zk::test
