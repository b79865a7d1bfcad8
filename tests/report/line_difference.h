#pragma once
// Where two texts part: the first line (ended by LF; a CR stays part of its
// line) in which they differ, for a failure message that points at it.

#include <optional>
#include <string>
#include <string_view>

namespace zk::test {

struct LineDifference {
    std::size_t lineNumber = 0;          // from 1
    std::optional<std::string> expected;  // the line as it stands, nothing past the end of the text
    std::optional<std::string> actual;
};

// Nothing when the texts are equal byte for byte.
std::optional<LineDifference> firstLineDifference(std::string_view expected, std::string_view actual);

// "line 12:\n  expected: …\n  actual:   …" with each line without its LF,
// its other control bytes (a CR) written as \xNN, "(no line end)" after a
// last line without one, "(no such line)" past the end of a text.
std::string describe(const LineDifference& difference);

}  // namespace zk::test
