#pragma once
// What the viewer's command line settles before the screen is touched:
// --help and --version as the first argument, and the refusal of a data
// directory the program cannot hold. Only the first argument is read;
// further arguments are ignored.

#include <optional>
#include <string>
#include <vector>

namespace zk {

// A wrong command line, as in zerkam15-report. The viewer's other codes are
// taken: 0 is every normal end (a data file that cannot be opened included),
// 1 an unusable terminal, 100 a truncated file, 128 + n a signal.
inline constexpr int WrongCommandLineCode = 2;
// The usage or the version could not be written (a full disk), as in
// zerkam15-report; the viewer shares 1 with an unusable terminal, neither
// of which lets it say what it set out to.
inline constexpr int OutputErrorCode = 1;

struct CommandLineAnswer {
    int exitCode = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// Empty when the program is to run; args are those after the program name.
std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& args);

}  // namespace zk
