/*
 * Walks two texts in step, line by line, stops at the first pair that differs and words that pair
 * for a failure message; lines are views into the texts until the result takes its own copies.
 */
#include "report/line_difference.h"

#include "text/printable.h"

namespace zk::test {
namespace {

// The line starting at `from` with its LF, or nothing at the end of the text.
std::optional<std::string_view> lineAt(std::string_view text, std::size_t from) {
    if (from >= text.size()) return std::nullopt;
    const std::size_t end = text.find('\n', from);
    // In "a\nb" the line from 0 is "a\n" (end 1, so 2 bytes) and the one from 2 is "b".
    return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from + 1);
}

std::optional<std::string> owned(std::optional<std::string_view> line) {
    if (!line) return std::nullopt;
    return std::string(*line);
}

std::string shown(const std::optional<std::string>& line) {
    if (!line) return "(no such line)";
    if (line->empty() || line->back() != '\n') return utf8::printable(*line) + " (no line end)";
    return utf8::printable(std::string_view(*line).substr(0, line->size() - 1));
}

}  // namespace

std::optional<LineDifference> firstLineDifference(std::string_view expected, std::string_view actual) {
    if (expected == actual) return std::nullopt;
    std::size_t from = 0;
    for (std::size_t number = 1;; ++number) {
        const std::optional<std::string_view> e = lineAt(expected, from);
        const std::optional<std::string_view> a = lineAt(actual, from);
        if (e != a) return LineDifference{number, owned(e), owned(a)};
        // e holds a line here, since texts that ran out together would have been equal at the top.
        // Equal lines have equal lengths, so one offset serves both.
        from += e->size();
    }
}

std::string describe(const LineDifference& difference) {
    return "line " + std::to_string(difference.lineNumber) + ":\n  expected: " + shown(difference.expected) +
           "\n  actual:   " + shown(difference.actual);
}

}  // namespace zk::test
