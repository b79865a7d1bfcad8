// The usage made from a program's option table: the spellings and the value
// from column 3, the help text from one column for every row (two after the
// longest spelling, at most column 27, a longer spelling on a line of its
// own), wrapped at 78 characters, accented letters counted once; and the
// three ways of reading the arguments against the same table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace zk {
namespace {

ProgramCommandLine table(ArgumentReading reading, std::vector<ProgramOption> options) {
    return ProgramCommandLine{"prog", reading, "Usage: prog\n\n", std::move(options), "\nEnd.\n"};
}

TEST(UsageText, OneHelpColumnForEveryRow) {
    struct Case {
        const char* name;
        std::vector<ProgramOption> options;
        std::string lines;  // between the synopsis and the closing
    };
    const Case cases[] = {
        {"two after the longest spelling",
         {{"--help", "-h", "", "show this text"}, {"--version", "", "", "show the version"}},
         "  -h, --help  show this text\n"
         "  --version   show the version\n"},
        {"a value after its option",
         {{"--output", "", "FILE", "write FILE"}, {"--quiet", "", "", "tell less"}},
         "  --output FILE  write FILE\n"
         "  --quiet        tell less\n"},
        {"a row without help is not listed",
         {{"dump", "", "FILE", "print FILE"}, {"help", "", "", ""}},
         "  dump FILE  print FILE\n"},
        // "--team NÉV" is 10 characters in 11 bytes: padded by characters.
        {"accented letters counted once",
         {{"--team", "", "NÉV", "a team"}, {"--list", "", "NAPOK", "a list"}},
         "  --team NÉV    a team\n"
         "  --list NAPOK  a list\n"},
        {"at most column 27, a longer spelling on a line of its own",
         {{"--a", "", "", "short"}, {"--format", "", "text|csv|html|board", "the format"}},
         "  --a                     short\n"
         "  --format text|csv|html|board\n"
         "                          the format\n"},
        {"its own line breaks kept, a longer line wrapped at 78",
         {{"--x", "", "", "one\ntwo " + std::string(70, 'w') + " three"}},
         "  --x  one\n"
         "       two\n"
         "       " + std::string(70, 'w') + "\n"
         "       three\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(usageText(table(ArgumentReading::Anywhere, c.options)), "Usage: prog\n\n" + c.lines + "\nEnd.\n");
    }
}

// What each reading makes of the same arguments: the operands, the
// refusal, whether --help was given.
TEST(CommandLineReading, TheThreeWaysOfReadingTheArguments) {
    const std::vector<ProgramOption> options{
        {"check", "", "FILE", "check FILE"},
        {"--output", "", "FILE", "write FILE"},
        {"--quiet", "", "", "tell less"},
        helpOption(),
        versionOption(),
    };
    struct Case {
        ArgumentReading reading;
        std::vector<std::string> args;
        std::vector<std::string> operands;
        std::string refusal;
        bool help;
    };
    const Case cases[] = {
        {ArgumentReading::FirstArgument, {}, {}, "", false},
        {ArgumentReading::FirstArgument, {"dir/", "--bogus"}, {"dir/"}, "", false},
        {ArgumentReading::FirstArgument, {"-h", "x"}, {}, "", true},
        {ArgumentReading::FirstArgument, {"--", "--bogus"}, {"--bogus"}, "", false},
        {ArgumentReading::FirstArgument, {"-"}, {"-"}, "", false},
        {ArgumentReading::FirstArgument, {"--help=yes"}, {}, "unknown option: --help=yes", false},
        {ArgumentReading::Anywhere, {"a", "--quiet", "b"}, {"a", "b"}, "", false},
        {ArgumentReading::Anywhere, {"--output=--x", "--", "--help"}, {"--help"}, "", false},
        {ArgumentReading::Anywhere, {"--quiet", "--quiet"}, {}, "--quiet is given more than once", false},
        {ArgumentReading::Anywhere, {"-h", "--help"}, {}, "--help is given more than once", true},
        {ArgumentReading::Anywhere, {"--output"}, {}, "option --output needs a value", false},
        {ArgumentReading::Anywhere, {"--output", "-h"}, {},
         "option --output needs a value, not the option -h; a value that looks like an option is given as "
         "--output=VALUE",
         false},
        {ArgumentReading::Anywhere, {"--bogus"}, {}, "unknown option: --bogus", false},
        {ArgumentReading::CommandFirst, {}, {}, "no command given", false},
        {ArgumentReading::CommandFirst, {"check", "--quiet", "x"}, {"--quiet", "x"}, "", false},
        {ArgumentReading::CommandFirst, {"--help"}, {}, "", true},
        {ArgumentReading::CommandFirst, {"--help", "check"}, {}, "--help takes no further arguments", false},
        {ArgumentReading::CommandFirst, {"frobnicate"}, {}, "unknown command 'frobnicate'", false},
        {ArgumentReading::CommandFirst, {"--bogus"}, {}, "unknown option: --bogus", false},
    };
    for (const Case& c : cases) {
        std::string trace = std::to_string(static_cast<int>(c.reading)) + ":";
        for (const std::string& arg : c.args) trace += " " + arg;
        SCOPED_TRACE(trace);
        const CommandLineReading reading = readCommandLine(table(c.reading, options), c.args);
        EXPECT_EQ(reading.operands(), c.operands);
        EXPECT_EQ(reading.refusal, c.refusal);
        EXPECT_EQ(reading.help, c.help);
    }
}

// A program's own refusal of a word stops the reading there, so that of two
// faults the first one given is told.
TEST(CommandLineReading, TheProgramsOwnRefusalStopsTheReadingWhereItStands) {
    const ProgramCommandLine commandLine = table(ArgumentReading::Anywhere, {{"--quiet", "", "", "tell less"}});
    const CommandLineReading reading = readCommandLine(commandLine, {"a", "b", "--bogus"}, [](const CommandLineWord& word) {
        return word.option == nullptr && word.value == "b" ? std::string("no b") : std::string();
    });
    EXPECT_EQ(reading.refusal, "no b");
    EXPECT_EQ(reading.operands(), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace zk
