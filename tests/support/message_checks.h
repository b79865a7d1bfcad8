#pragma once
// Checks of the messages a program writes to standard error: line ends
// aside, nothing in them that a terminal could take as a control (a C0 or C1
// control, DEL, a byte that is not UTF-8). Such text comes back unchanged
// from the escaping of quoted arguments, so that is the measure.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/printable.h"

namespace zk::test {

inline ::testing::AssertionResult safeForTerminal(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (utf8::printable(line) != line) {
            return ::testing::AssertionFailure() << "a control or a byte that is not UTF-8 in: "
                                                 << utf8::printable(line);
        }
        start = end + 1;
    }
    return ::testing::AssertionSuccess();
}

// A command line whose message quotes something hostile, and the quoted
// part as the message must show it.
struct QuotingCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string shown;
};

// run(args) gives a ProgramRun.
template <class Run>
void expectQuotedSafely(Run run, const std::vector<QuotingCase>& cases) {
    for (const QuotingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
        EXPECT_TRUE(safeForTerminal(r.err));
    }
}

}  // namespace zk::test
