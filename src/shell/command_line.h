#pragma once
// A program's command line, the same way for all four programs: one option
// table per program, read in one of three ways; the usage made from the
// table; the answers given instead of running (--help, --version, a wrong
// command line), each message beginning with the program's own name.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// What an option is to the skeleton: --help and --version it answers
// itself; every other option is the program's own.
enum class OptionMeaning { Own, Help, Version };

// One row of a program's option table. A row whose name does not begin with
// "-" is a command (zerkam15-datafile's "dump").
struct ProgramOption {
    std::string name;       // "--output"; "dump" for a command
    std::string alias;      // a second spelling, only of an option without a value ("-h"); or empty
    std::string valueName;  // the value's placeholder in the user's language ("ÁLLOMÁNY"), a command's
                            // operands; empty for an option without a value
    std::string help;       // its lines in --help, in the user's language; empty: not listed
    OptionMeaning meaning = OptionMeaning::Own;
};

// The rows of -h, --help and of --version, with the help text most programs
// give them.
ProgramOption helpOption();
ProgramOption versionOption();
// The options of a program whose one argument is the data directory (the
// viewer, the data entry): -h, --help, --version and "--".
std::vector<ProgramOption> dataDirectoryOptions();

// How a program reads its arguments.
enum class ArgumentReading {
    // The first argument alone (the viewer, the data entry): an option
    // without a value, or the data directory; after "--" the next argument
    // is the directory whatever it begins with. Further arguments are
    // ignored, so no option can be repeated.
    FirstArgument,
    // Every argument (zerkam15-report): options and operands in any order;
    // every option once, in either spelling; a value as "--name VALUE" (not
    // an option word) or "--name=VALUE" (anything); after "--" operands only.
    Anywhere,
    // The first argument a command or an option that stands alone
    // (zerkam15-datafile); after a command its operands, whatever they are.
    CommandFirst,
};

struct ProgramCommandLine {
    std::string program;  // "zerkam15-report": every message of the program begins with it
    ArgumentReading reading = ArgumentReading::FirstArgument;
    std::string synopsis;                // the usage before the option lines, from "Usage:" on
    std::vector<ProgramOption> options;  // in the order --help lists them
    std::string closing;                 // the usage after them (the exit codes)
};

// One argument as read: an option with its row and value, or an operand.
struct CommandLineWord {
    const ProgramOption* option = nullptr;  // in the table; null for an operand
    std::string value;                      // the option's value, or the operand
};

struct CommandLineReading {
    std::vector<CommandLineWord> words;  // in the order given, up to a refusal
    std::string refusal;                 // why the command line is wrong; empty when it is not
    bool help = false;                   // an option of OptionMeaning::Help was given
    bool version = false;

    std::vector<std::string> operands() const;
    // CommandFirst: the command's row; null when none was given.
    const ProgramOption* command() const;
};

// A program's refusal of a word as it is read (a value out of range, a
// second data directory), empty when it is taken; so that of two faults the
// first one given is the one told.
using WordCheck = std::function<std::string(const CommandLineWord&)>;

// args are those after the program name.
CommandLineReading readCommandLine(const ProgramCommandLine& commandLine, const std::vector<std::string>& args,
                                   const WordCheck& check = {});

// An argument that reads as an option word: whatever begins with "--", and
// the aliases of the table ("-h"); a lone "-" is not one.
bool isOptionWord(const ProgramCommandLine& commandLine, std::string_view arg);

// The synopsis, a line for each listed row (its spellings and value from
// column 3, its help text from one column for all, wrapped at 78
// characters), the closing.
std::string usageText(const ProgramCommandLine& commandLine);

// The version this build was made as.
std::string_view programVersion();
// "PROGRAM VERSION" and the arithmetic the points are computed with, each
// on a line of its own.
std::string versionText(std::string_view program, std::string_view version = programVersion());

// "PROGRAM: MESSAGE" and the line end, for standard error.
std::string programMessage(std::string_view program, std::string_view message);

struct CommandLineAnswer {
    int exitCode = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// What the program answers instead of running: the reading's refusal
// (refusedCommandLine), else the usage (--help), else the version; empty
// when the program is to run.
std::optional<CommandLineAnswer> answerCommandLine(const ProgramCommandLine& commandLine,
                                                   const CommandLineReading& reading);

// ExitUsage, with the program's name, the reason and the usage on standard
// error.
CommandLineAnswer refusedCommandLine(const ProgramCommandLine& commandLine, std::string_view reason);

// The answer for a program whose one argument is the data directory (the
// viewer, the data entry): answerCommandLine of the first argument, and the
// refusal of a data directory the program cannot hold (ExitUsage, the
// program's name and the reason on standard error).
std::optional<CommandLineAnswer> answerDataDirectoryCommandLine(const ProgramCommandLine& commandLine,
                                                                const std::vector<std::string>& args);

// Writes an answer given instead of running and returns the exit code: its
// own, or ExitFailed when the text meant for standard output could not be
// written whole (a full disk must not look done).
int writeCommandLineAnswer(std::string_view program, const CommandLineAnswer& answer);

// The data directory argument as given: the first argument, or the one
// after a leading "--" (so that a folder whose name begins with "-" can be
// given); empty when there is none.
std::string dataDirectoryArgument(const std::vector<std::string>& args);

}  // namespace zk
