#pragma once
// What the terminal's key decoder is expected to give: one key code, an
// extended key (0, then the scan code), or an action without keys.

#include "tui/terminal/key_decoder.h"

namespace zk::test {

inline backend::DecodedKey decodedCode(int code) { return {backend::DecodedKey::Action::Keys, {code, 0}, 1}; }
inline backend::DecodedKey decodedExtended(int scan) { return {backend::DecodedKey::Action::Keys, {0, scan}, 2}; }
inline backend::DecodedKey decodedAction(backend::DecodedKey::Action a) { return {a, {0, 0}, 0}; }

}  // namespace zk::test
