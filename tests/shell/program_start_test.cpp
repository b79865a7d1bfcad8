// The start every program shares, tried on the four real programs as one
// table: -h and --help give the usage on standard output, --version the
// program's name, version and arithmetic; an unknown option is a wrong
// command line (exit code 2) with the program's own name, the reason and the
// whole usage on standard error; the two console programs started without a
// terminal say so under their own name with exit code 1; and under a
// Hungarian locale the usage's placeholders are Hungarian too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"
#include "support/arithmetic_line.h"
#ifndef _WIN32
#include "support/language_environment.h"
#endif
#include "support/program_run.h"

namespace zk {
namespace {

struct Program {
    std::string name;
    std::string usageStart;  // the first line of the usage in English
    bool console;            // needs a terminal (the console window on Windows)
    // Its placeholders in the Hungarian usage, the English ones it stands for.
    std::vector<std::string> hungarianPlaceholders;
};

const std::vector<Program>& programs() {
    static const std::vector<Program> table{
        {"zerkam15", "Usage: zerkam15 [DATADIR/]\n", true, {"[ADATMAPPA/]"}},
        {"zerkam15-entry", "Usage: zerkam15-entry [--station NAME] [DATADIR/]\n", true, {"[ADATMAPPA/]", "--station NÉV"}},
        {"zerkam15-report",
         "Usage: zerkam15-report [options] [DATADIR/]\n",
         false,
         {"[ADATMAPPA/]", "--team NÉV|#N", "--refresh MÁSODPERC", "--output ÁLLOMÁNY", "--serve [CÍM:]PORT"}},
        {"zerkam15-datafile",
         "Usage: zerkam15-datafile COMMAND ...\n",
         false,
         {"PARANCS", "dump ÁLLOMÁNY", "build JSON ÁLLOMÁNY", "check [--strict] ÁLLOMÁNY", "import-teams [--dry-run] CSV MAPPA", "history MAPPA", "restore MAPPA --to N"}},
    };
    return table;
}

test::ProgramRun run(const Program& program, const std::vector<std::string>& args) {
    return test::runProgramCapturing(test::builtProgram(program.name), args);
}

TEST(ProgramStart, HelpInBothSpellingsGoesToStandardOutput) {
    for (const Program& program : programs()) {
        SCOPED_TRACE(program.name);
        const test::ProgramRun help = run(program, {"--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out.rfind(program.usageStart, 0), 0u) << help.out;
        EXPECT_EQ(help.err, "");
        // The options listed are those of the table, -h beside --help.
        EXPECT_NE(help.out.find("\n  -h, --help "), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("\n  --version "), std::string::npos) << help.out;
        const test::ProgramRun shortHelp = run(program, {"-h"});
        EXPECT_EQ(shortHelp.exitCode, 0);
        EXPECT_EQ(shortHelp.out, help.out);
        EXPECT_EQ(shortHelp.err, "");
    }
}

TEST(ProgramStart, VersionNamesTheProgramItsVersionAndItsArithmetic) {
    for (const Program& program : programs()) {
        SCOPED_TRACE(program.name);
        const test::ProgramRun version = run(program, {"--version"});
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.out, program.name + " " + std::string(programVersion()) + "\n" +
                                   test::expectedArithmeticLine() + "\n");
        EXPECT_EQ(version.err, "");
    }
}

TEST(ProgramStart, AnUnknownOptionIsAWrongCommandLineWithTheUsageOnStandardError) {
    for (const Program& program : programs()) {
        for (const std::string option : {"--bogus", "-x", "--help=yes"}) {
            SCOPED_TRACE(program.name + " " + option);
            const test::ProgramRun refused = run(program, {option});
            EXPECT_EQ(refused.exitCode, 2);
            EXPECT_EQ(refused.out, "");
            const std::string usage = run(program, {"--help"}).out;
            ASSERT_FALSE(usage.empty());
            EXPECT_EQ(refused.err, program.name + ": unknown option: " + option + "\n" + usage);
        }
    }
}

TEST(ProgramStart, TheConsoleProgramsWithoutATerminalSaySoUnderTheirOwnName) {
    const std::string demo = std::string(ZK_SOURCE_DIR) + "/examples/";
#ifdef _WIN32
    const std::string why = "cannot use the console (standard input and output are not a console window)";
#else
    const std::string why = "standard input is not a terminal";
#endif
    for (const Program& program : programs()) {
        if (!program.console) continue;
        SCOPED_TRACE(program.name);
        // Standard input empty and standard output a pipe, as the runner
        // starts a program.
        const test::ProgramRun run = test::runProgramCapturing(test::builtProgram(program.name), {demo});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, program.name + ": " + why + "\n");
    }
}

#ifndef _WIN32
// The placeholders are translated with the rest of the usage: "NÉV", not
// "NAME", in Hungarian; no English one is left.
TEST(ProgramStart, TheUsagesPlaceholdersAreInTheUsersLanguage) {
    const test::LanguageEnvironment language("hu_HU.UTF-8");
    for (const Program& program : programs()) {
        SCOPED_TRACE(program.name);
        const test::ProgramRun help = run(program, {"--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out.rfind("Használat: " + program.name + " ", 0), 0u) << help.out;
        for (const std::string& placeholder : program.hungarianPlaceholders) {
            EXPECT_NE(help.out.find(placeholder), std::string::npos) << placeholder << " in\n" << help.out;
        }
        for (const char* english : {"DATADIR", "NAME", "FILE", "SECONDS", "ADDRESS", "COMMAND"}) {
            EXPECT_EQ(help.out.find(english), std::string::npos) << english << " in\n" << help.out;
        }
        // The refusal of an unknown option, under the program's own name,
        // is in the same language.
        const test::ProgramRun refused = run(program, {"--bogus"});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.err, program.name + ": ismeretlen kapcsoló: --bogus\n" + help.out);
    }
}
#endif

}  // namespace
}  // namespace zk
