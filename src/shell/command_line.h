#pragma once
// What the viewer's command line settles before the screen is touched:
// --help (-h) and --version as the first argument, the refusal of an
// unknown option and of a data directory the program cannot hold. Only the
// first argument is read (after a leading "--", the one after it); further
// arguments are ignored.

#include <optional>
#include <string>
#include <vector>

namespace zk {

// A wrong command line (an unknown option, an overlong data directory), as
// in zerkam15-report. The viewer's other codes: 0 every normal end, 1 a
// failure said on standard error (an unusable terminal, a data file that
// cannot be opened, the usage that cannot be written), 100 a truncated
// file, 128 + n a signal.
inline constexpr int WrongCommandLineCode = 2;
// The data file could not be opened: the message slid along the status
// line and the closing box was shown, as on a normal end, but the run did
// not do what it was started for. The same code as zerkam15-report gives.
inline constexpr int CannotOpenDataFileCode = 1;
// The usage or the version could not be written (a full disk), as in
// zerkam15-report; the viewer shares 1 with an unusable terminal and a data
// file that cannot be opened, none of which lets it do what it set out to.
inline constexpr int OutputErrorCode = 1;

struct CommandLineAnswer {
    int exitCode = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// Writes an answer given instead of running (the usage, the version, a
// refusal) and returns the exit code: its own, or OutputErrorCode when the
// text meant for standard output could not be written whole (a full disk
// must not look done).
int writeCommandLineAnswer(std::string_view program, const CommandLineAnswer& answer);

// Empty when the program is to run; args are those after the program name.
std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& args);

// The data directory argument as given: the first argument, or the one
// after a leading "--" (so that a folder whose name begins with "-" can be
// given); empty when there is none.
std::string dataDirectoryArgument(const std::vector<std::string>& args);

}  // namespace zk
