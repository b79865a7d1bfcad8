// The zerkam15-datafile tool: dump and build round trip, the demo file,
// messages for bad JSON, and check.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/records.h"
#include "support/arithmetic_line.h"
#include "support/data_files.h"
#ifndef _WIN32
#include "support/language_environment.h"
#endif
#include "support/program_run.h"
#include "support/message_checks.h"
#include "text/cp852.h"
#include "support/real6_values.h"

namespace zk {
namespace {

using ToolRun = test::ProgramRun;

std::string readText(const std::string& path) { return test::fileContents(path); }

// Each char becomes an unsigned byte, so a value above 127 is the same number in the vector
// whether the platform's char is signed or not. That lets these vectors be compared with one
// another and with the encoded records.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::string text = readText(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Binary mode keeps line ends and bytes as they are given, on Windows too, and trunc drops earlier
// content, which the tests need that write the same name again for each case. The stream closes as
// the function returns, so the tool started next reads the whole text.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Each test runs on a fixture object of its own, so it starts with its own TempDir and the file
// lists it compares hold just what that test and its tool runs left there.
class DatafileTool : public ::testing::Test {
protected:
    test::TempDir dir;
    const std::string tool = test::builtProgram("zerkam15-datafile");

    // A fatal failure in SetUp keeps the test body from running, so a tool that was not built
    // shows as this one message instead of as a row of wrong exit codes.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is not built (target zerkam15-datafile)";
    }

    ToolRun run(const std::vector<std::string>& arguments) { return test::runProgramCapturing(tool, arguments); }

    // Plain joining with no separator added: it relies on dir.path() ending in one.
    std::string path(const std::string& name) const { return dir.path() + name; }

    // Directory iteration has no fixed order, so the names are sorted to compare with a literal
    // list. The refusal tests use it to show that a failed build leaves neither its target nor any
    // other file behind.
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Every kind of field with a value of its own, unused text bytes zero.
std::vector<TeamRecord> sampleTeams() {
    TeamRecord a = test::namedTeam("Ökör Űrhajó");
    // Texts in a record are CP852 bytes, so accented literals are converted here; the dump must
    // turn them back to UTF-8.
    a.persons[1] = cp852::fromUtf8("Kovács Péter");
    // An empty text, unlike the "-" that the persons not set here show in the dump, so that the
    // two are seen to stay distinct.
    a.persons[5] = "";
    a.days[1].startTime = "09:00:00";
    a.days[1].finishTime = "13:15:20";
    a.days[1].waitTime = "00:30:00";
    a.days[1].runTime = "03:45:20";
    // Agrees with the times above: 13:15:20 less 09:00:00 is 04:15:20, less the wait of 00:30:00
    // is 03:45:20, and 3 × 3600 + 45 × 60 + 20 = 13520.
    a.days[1].runSeconds = 13520;
    // A negative count shows that the sign survives, and the 65535 below is the largest value
    // build takes for tasksResult. Neither is meant as a plausible result.
    a.days[2].runSeconds = -5;
    a.days[2].tasksResult = 65535;
    a.days[3].testResult = 17;
    a.days[4].captureResult = 300;
    a.days[3].vetel = 255;
    a.days[3].dayPlace = 4;
    a.days[3].completed = 0;
    a.days[4].disqualified = 2;
    a.scores[1].timePoints = zk::test::points(52.8L);
    // 0.1 has no finite binary form, so the stored value is only near it; the dump test expects
    // the text 0.1 all the same. The -2.25 after it is exact in binary and brings in a negative
    // sign.
    a.scores[1].tasksPoints = zk::test::points(0.1L);
    a.scores[2].testPoints = zk::test::points(-2.25L);
    a.scores[3].capturePoints = zk::test::points(4.0L / 9.0L);
    // Given as bytes, so no rounding of a decimal decides what is stored. The temporary array
    // lives until the end of this statement, long enough for fromBytes to read through the
    // pointer.
    a.scores[4].dayPoints = Real6::fromBytes(std::array<std::uint8_t, 6>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}.data());
    a.frameGameResult = 47;
    a.frameGamePoints = zk::test::points(100.0L);
    a.totalPoints = zk::test::points(1.0L / 3.0L);
    a.overallPlace = 30;
    // The second team covers the short texts: an empty name, and below it a start time of one
    // character, which is no proper time but must come through unchanged.
    TeamRecord b = test::namedTeam("");
    b.days[2].startTime = "7";
    return {a, b};
}

// The dump's standard output is the build's input, so a field that dump leaves out or rounds, or
// that build reads differently, shows as a differing byte. The rebuilt file gets a name of its own
// so that the original stays there to compare with.
TEST_F(DatafileTool, DumpAndBuildGiveBackTheSameBytes) {
    CompetitionRecord r0 = test::plainCompetitionRecord();
    r0.teamName = "Zerkam 15";
    // Record 0 has the same fields as a team but other meanings in the JSON: persons[2] comes out
    // as the second of dayNames and persons[5] as terrain, as the next test shows.
    r0.persons[1] = cp852::fromUtf8("Erdei verseny");
    r0.persons[5] = cp852::fromUtf8("Bükk");
    r0.days[3].vetel = 3;
    r0.scores[2].capturePoints = zk::test::points(33.99L);
    const std::string original = test::writeDataFile(dir.path(), r0, sampleTeams());

    ToolRun dump = run({"dump", original});
    // Fatal, because without a dump the build below would only fail on an empty or partial JSON
    // and hide the reason.
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    writeText(path("dumped.json"), dump.out);
    ToolRun build = run({"build", path("dumped.json"), path("rebuilt.dat")});
    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(readBytes(path("rebuilt.dat")), readBytes(original));
}

TEST_F(DatafileTool, DumpShowsTextsAsUtf8PointsAsNumbersAndTimesAsTexts) {
    CompetitionRecord r0 = test::plainCompetitionRecord();
    r0.persons[2] = cp852::fromUtf8("Éjszakai");
    r0.persons[5] = cp852::fromUtf8("Bükk");
    const std::string original = test::writeDataFile(dir.path(), r0, sampleTeams());
    ToolRun dump = run({"dump", original});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const auto j = nlohmann::json::parse(dump.out);

    const auto& c = j.at("competition");
    // The record's arrays are used from index 1 and the JSON's start at 0, so persons[2] is the
    // second name here. The days and scores below shift in the same way: the -5 set in days[2] is
    // read at(1).
    EXPECT_EQ(c.at("dayNames"), (nlohmann::json{"-", "Éjszakai", "-", "-"}));
    EXPECT_EQ(c.at("terrain"), "Bükk");
    // 66 and 34 are not set in this test; they are the day maxima that plainCompetitionRecord
    // brings.
    EXPECT_EQ(c.at("scores").at(0).at("timePoints"), 66.0);
    EXPECT_EQ(c.at("scores").at(0).at("tasksPoints"), 34.0);

    ASSERT_EQ(j.at("teams").size(), 2u);
    const auto& t = j.at("teams").at(0);
    EXPECT_EQ(t.at("teamName"), "Ökör Űrhajó");
    EXPECT_EQ(t.at("persons"), (nlohmann::json{"Kovács Péter", "-", "-", "-", ""}));
    const auto& day1 = t.at("days").at(0);
    EXPECT_EQ(day1.at("startTime"), "09:00:00");
    EXPECT_EQ(day1.at("finishTime"), "13:15:20");
    EXPECT_EQ(day1.at("waitTime"), "00:30:00");
    EXPECT_EQ(day1.at("runTime"), "03:45:20");
    EXPECT_EQ(day1.at("runSeconds"), 13520);
    EXPECT_EQ(day1.at("completed"), 1);
    EXPECT_EQ(t.at("days").at(1).at("runSeconds"), -5);
    EXPECT_EQ(t.at("days").at(1).at("tasksResult"), 65535);
    EXPECT_EQ(t.at("days").at(2).at("vetel"), 255);
    EXPECT_EQ(t.at("days").at(2).at("dayPlace"), 4);
    EXPECT_EQ(t.at("days").at(3).at("disqualified"), 2);
    // Points as the shortest decimals that give back the stored value.
    EXPECT_EQ(t.at("scores").at(0).at("timePoints").dump(), "52.8");
    // The printed text is compared, not the number: widened to a double, the stored value near 0.1
    // would need many more digits, and this shows that dump shortens it.
    EXPECT_EQ(t.at("scores").at(0).at("tasksPoints").dump(), "0.1");
    EXPECT_EQ(t.at("scores").at(1).at("testPoints").dump(), "-2.25");
    EXPECT_EQ(t.at("frameGameResult"), 47);
    EXPECT_EQ(t.at("frameGamePoints"), 100.0);
    EXPECT_EQ(t.at("overallPlace"), 30);
    EXPECT_EQ(j.at("teams").at(1).at("days").at(1).at("startTime"), "7");
}

// Ties the JSON example to the binary one byte for byte. Whoever changes demo.json, the record
// layout or the fresh values must rebuild the shipped file too, or this fails.
TEST_F(DatafileTool, BuildingTheDemoGivesTheShippedDataFile) {
    const std::string source = ZK_SOURCE_DIR;
    ToolRun build = run({"build", source + "/examples/demo.json", path("demo.dat")});
    ASSERT_EQ(build.exitCode, 0) << build.err;
    const auto shipped = readBytes(source + "/examples/15korvex.dat");
    // Keeps the comparison below from passing on two empty results.
    EXPECT_FALSE(shipped.empty());
    EXPECT_EQ(readBytes(path("demo.dat")), shipped);
}

TEST_F(DatafileTool, FieldsLeftOutTakeTheFreshValues) {
    // The competition object is empty but present, since build refuses a JSON without it. The team
    // gives just its name, so its other fields must come from the defaults.
    writeText(path("small.json"), R"({"competition": {}, "teams": [{"teamName": "Alma"}]})");
    ToolRun build = run({"build", path("small.json"), path("small.dat")});
    ASSERT_EQ(build.exitCode, 0) << build.err;
    const auto bytes = readBytes(path("small.dat"));
    // Fatal, because the comparisons below read a full record from the start and another from
    // RecordSize on; with fewer than 2 × 511 = 1022 bytes they would run past the end of the
    // vector.
    ASSERT_EQ(bytes.size(), 2 * RecordSize);
    // A competition without fields is expected to give the same bytes as a fresh team record, so
    // record 0 has no defaults of its own.
    const RecordBytes fresh = encodeRecord(freshTeamRecord());
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), bytes.begin())) << "record 0";
    const RecordBytes alma = encodeRecord(test::namedTeam("Alma"));
    EXPECT_TRUE(std::equal(alma.begin(), alma.end(), bytes.begin() + RecordSize)) << "team";
}

// The message is looked for as a part of standard error, so a case may give just the path of the
// field when the rest of the wording does not matter to it.
struct BadJson {
    const char* json;
    const char* message;  // must appear in the message
};

TEST_F(DatafileTool, BadJsonNamesTheFieldAndLeavesNoFile) {
    // Paths in the messages count from 1: the third day of the second team is teams[2].days[3].
    // Several values lie one step past a limit: 21 characters where 20 fit, 256 for a byte, 65536
    // for two bytes, 2147483648 for a signed 32-bit number. A repeated key is refused even when
    // both values are equal, as with the two "vetel": 1.
    const BadJson cases[] = {
        {R"({"competition": {}, "teams": [{}, {"days": [{}, {}, {"tasksResult": 70000}, {}]}]})",
         "teams[2].days[3].tasksResult: expected a whole number 0..65535, got 70000"},
        {R"({"competition": {"days": [{"vetel": 2.5}, {}, {}, {}]}})", "competition.days[1].vetel"},
        {R"({"competition": {}, "teams": [{"teamName": "abcdefghijklmnopqrstu"}]})",
         "teams[1].teamName: a text of 21 characters; at most 20 fit"},
        {R"({"competition": {"terrain": "5 €"}})", "competition.terrain: the character U+20AC"},
        {R"({"competition": {}, "teams": [{"tamName": "x"}]})", "teams[1].tamName: unknown field"},
        {R"({"competition": {"scores": [{"timePoints": "66"}, {}, {}, {}]}})",
         "competition.scores[1].timePoints: expected a number"},
        {R"({"competition": {"scores": [{}, {}, {}, {"dayPoints": 1e300}]}})", "competition.scores[4].dayPoints"},
        {R"({"competition": {}, "teams": [{"persons": ["a", "b"]}]})", "teams[1].persons: expected an array of 5"},
        {R"({"competition": {}, "teams": [{"days": [{"startTime": "123456789"}, {}, {}, {}]}]})",
         "teams[1].days[1].startTime"},
        {R"({"competition": {}, "teams": [{"days": [{}, {}, {}, {"runSeconds": 2147483648}]}]})",
         "teams[1].days[4].runSeconds"},
        {R"({"competition": {"dayNames": ["a", "b", "c", "d", "e"]}})", "competition.dayNames: expected an array of 4"},
        {R"({"competition": {"dayNames": ["a", "b", 3, "d"]}})", "competition.dayNames[3]: expected a text"},
        {R"({"competition": {"persons": ["a", "b", "c", "d", "e"]}})", "competition.persons: unknown field"},
        {R"({"competition": {}, "teams": [{"title": "x"}]})", "teams[1].title: unknown field"},
        {R"({"competition": {}, "teams": [{"terrain": "x"}]})", "teams[1].terrain: unknown field"},
        {R"({"competition": {}, "teams": [{"days": [{}, {"completed": 256}, {}, {}]}]})",
         "teams[1].days[2].completed: expected a whole number 0..255, got 256"},
        {R"({"competition": {}, "teams": [{"scores": [{}, {"vetel": 1}, {}, {}]}]})",
         "teams[1].scores[2].vetel: unknown field"},
        {R"({"competition": {}, "teams": [{"days": [{}, {}, {}, {"dayPoints": 1}]}]})",
         "teams[1].days[4].dayPoints: unknown field"},
        {R"({"competition": {}, "teams": [{"overallPlace": -1}]})", "teams[1].overallPlace: expected a whole number 0..255"},
        {R"({"competition": {}, "teams": [{"frameGameResult": 65536}]})",
         "teams[1].frameGameResult: expected a whole number 0..65535"},
        {R"({"teams": []})", "competition: missing"},
        {R"({"competition": {}, "teams": {}})", "teams: expected an array"},
        {R"({"competition": {})", "not valid JSON"},
        {R"({"competition": {}, "teams": [{"teamName": "A", "teamName": "B"}]})", "teams[1].teamName: given twice"},
        {R"({"competition": {"days": [{}, {}, {"vetel": 1, "vetel": 1}, {}]}})", "competition.days[3].vetel: given twice"},
        {R"({"teams": [], "competition": {}, "teams": []})", "teams: given twice"},
        {R"({"competition": {"terrain": "a", "title": "b", "terrain": "a"}})", "competition.terrain: given twice"},
    };
    for (const auto& c : cases) {
        writeText(path("bad.json"), c.json);
        ToolRun build = run({"build", path("bad.json"), path("out.dat")});
        // 1 stands for bad content; a wrong command line ends with 2, so this also shows that the
        // arguments themselves were taken.
        EXPECT_EQ(build.exitCode, 1) << c.json;
        EXPECT_NE(build.err.find(c.message), std::string::npos) << "message: " << build.err << "wanted: " << c.message;
        // bad.json alone may remain. As out.dat never comes into being, the cases can share one
        // folder without clearing it.
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"bad.json"}) << c.json;
    }
}

struct Nesting {
    int levels;  // of objects and arrays, the outermost object counted
    const char* message;
};

// Depth is limited before anything quotes or takes apart a value: 100,000
// levels get the same message as 65, and 64 levels still parse.
TEST_F(DatafileTool, DeeplyNestedJsonIsRefusedWithAMessage) {
    // The first case is the deepest nesting that still parses: it is refused for another reason,
    // an array where an object belongs. One level more must give the depth message, and 100000
    // levels must end with it too instead of exhausting the stack.
    const Nesting cases[] = {
        {64, "competition: expected an object, got [[[["},
        {65, "nested more than 64 levels deep, at competition[1][1]"},
        {100000, "nested more than 64 levels deep, at competition[1][1]"},
    };
    for (const auto& c : cases) {
        // The outer object is one level, so 64 levels need 63 arrays and 65 need 64. The path in
        // the message is matched as a part, so it may go on after competition[1][1].
        const auto arrays = static_cast<std::size_t>(c.levels - 1);
        writeText(path("deep.json"), "{\"competition\": " + std::string(arrays, '[') + std::string(arrays, ']') + "}");
        ToolRun build = run({"build", path("deep.json"), path("out.dat")});
        EXPECT_EQ(build.exitCode, 1) << c.levels;
        EXPECT_NE(build.err.find(c.message), std::string::npos) << c.levels << " levels: " << build.err;
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"deep.json"}) << c.levels;
    }
}

// Here the target exists already, so the refusal must come before anything is written to it. The
// file list at the end also rules out a leftover working file beside it.
TEST_F(DatafileTool, BadJsonLeavesAnExistingFileAsItWas) {
    const std::string original = test::writeDataFile(dir.path(), test::plainCompetitionRecord(), sampleTeams());
    const auto before = readBytes(original);
    writeText(path("bad.json"), R"({"competition": {"title": 5}})");
    ToolRun build = run({"build", path("bad.json"), original});
    EXPECT_EQ(build.exitCode, 1);
    EXPECT_NE(build.err.find("competition.title"), std::string::npos) << build.err;
    EXPECT_EQ(readBytes(original), before);
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"15korvex.dat", "bad.json"}));
}

TEST_F(DatafileTool, DumpRefusesAFileWithoutWholeRecords) {
    // Record 0 and two teams make 3 × 511 = 1533 bytes; taking one off leaves 1532, which is no
    // multiple of 511.
    auto bytes = test::dataFileBytes(test::plainCompetitionRecord(), sampleTeams());
    bytes.pop_back();
    const std::string file = test::writeDataFileBytes(dir.path(), bytes);
    ToolRun dump = run({"dump", file});
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_NE(dump.err.find("not a whole number of 511-byte records"), std::string::npos) << dump.err;
    // dump ends with 1 for a file it cannot open, where check ends with 2.
    EXPECT_EQ(run({"dump", path("missing.dat")}).exitCode, 1);
}

// What a message quotes (an argument, a key or a value of the JSON) is
// written with every control and every byte that is not UTF-8 as \xNN.
TEST_F(DatafileTool, MessagesEscapeWhatTheyQuote) {
    // The doubled backslash leaves the escape in the JSON text, so the file itself is plain ASCII
    // and the control character appears only once the tool has parsed it. U+009B is C2 9B in
    // UTF-8, hence the two bytes in the expected messages.
    writeText(path("esc-key.json"), "{\"competition\": {}, \"teams\": [{\"\\u001b[2J\": 1}]}");
    writeText(path("c1-value.json"), "{\"competition\": {\"terrain\": [\"\\u009b0m\"]}}");
    writeText(path("c1-key.json"), "{\"competition\": {\"\\u009b31m\": 1}}");
    // Each case gives a name, the arguments, the exit code and the text expected. In a C++ literal
    // a \x escape takes in every hex digit after it, which is why the raw byte case further down
    // is written as "\x9B" "2J.dat" in two parts.
    std::vector<test::QuotingCase> cases = {
        {"unknown command", {"frob\x1B]0;x\x07"}, 2, "'frob\\x1B]0;x\\x07'"},
        {"C1 control in a FILE to dump", {"dump", path("\xC2\x9B.dat")}, 1, "\\xC2\\x9B.dat:"},
        {"Esc in a key of the JSON", {"build", path("esc-key.json"), path("o.dat")}, 1, "teams[1].\\x1B[2J"},
        {"C1 control in a key of the JSON", {"build", path("c1-key.json"), path("o.dat")}, 1, "\\xC2\\x9B31m"},
        {"C1 control in a value of the JSON", {"build", path("c1-value.json"), path("o.dat")}, 1,
         "got [\"\\xC2\\x9B0m\"]"},
        {"missing JSON file", {"build", path("\x1B.json"), path("o.dat")}, 1, "\\x1B.json:"},
    };
#ifndef _WIN32
    // A Windows command line is UTF-16: bytes that are not UTF-8 cannot
    // reach a program there.
    cases.insert(cases.end(), {
        {"raw C1 byte in a FILE to check", {"check", path("\x9B" "2J.dat")}, 2, "\\x9B2J.dat:"},
        {"bytes that are not UTF-8 in the JSON path", {"build", path("\xFF\xC3.json"), path("o.dat")}, 1,
         "\\xFF\\xC3.json:"},
    });
#endif
    test::expectQuotedSafely([this](const std::vector<std::string>& args) { return run(args); }, cases);
}

TEST_F(DatafileTool, HelpAndUsage) {
    ToolRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // These are pieces of the usage lines, so adding a command does not break the test, but
    // renaming one or changing its arguments does.
    for (const char* word : {"dump FILE", "build JSON FILE", "check [--strict] FILE", "import-teams [--dry-run] CSV DIR", "history DIR", "restore DIR --to N"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
    // Three kinds of wrong command line: no command at all, an unknown one, and a known one
    // without its FILE. They share exit code 2, apart from the 1 of a file that cannot be used.
    EXPECT_EQ(run({}).exitCode, 2);
    EXPECT_EQ(run({"frobnicate", "x"}).exitCode, 2);
    EXPECT_EQ(run({"dump"}).exitCode, 2);
}

// --help stands alone, so that a repeated option is refused here as in the
// other two programs.
TEST_F(DatafileTool, HelpGivenTwiceOrWithMoreIsAWrongCommandLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"--help", "--help"}, {"-h", "--help"}, {"help", "-h"}, {"--help", "dump", "x.dat"},
        {"--version", "--version"}, {"--version", "check", "x.dat"},
    };
    for (const auto& args : cases) {
        // Reads args[1], so each case must have at least two arguments.
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ToolRun r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        // Nothing may go to standard output, so that a refused call is not taken for the help or
        // version text it asked for.
        EXPECT_EQ(r.out, "");
        // The message repeats the first argument as it was typed, so -h and help are expected in
        // that form and not as --help.
        EXPECT_NE(r.err.find(args[0] + " takes no further arguments"), std::string::npos) << r.err;
    }
}

#ifndef _WIN32
// The usage, the errors and the check's findings follow the locale (under
// wine the same texts are compared with these, tests/cross):
// Hungarian under a Hungarian one, English under any other (and where the
// locale's name is no locale of the system).
TEST_F(DatafileTool, MessagesInTheLanguageOfTheLocale) {
    struct Case {
        const char* lang;
        std::string helpStart, usageError, missing, finding;
    };
    const std::string folder = dir.path();
    const Case cases[] = {
        {"hu_HU.UTF-8", "Használat: zerkam15-datafile PARANCS ...\n",
         "zerkam15-datafile: a dump után egy ÁLLOMÁNY kell\nHasználat: zerkam15-datafile PARANCS ...\n",
         "zerkam15-datafile: " + folder + "missing.dat nem nyitható meg: ",
         "15. csapat \"SÓLYOM\": csak kis- és nagybetűben vagy ékezetben tér el ettől: 5. csapat \"Sólyom\"; a menük "
         "és a rangsorok mindkettőt mutatják, könnyű egy csapatnak nézni őket\n"},
        {"C", "Usage: zerkam15-datafile COMMAND ...\n",
         "zerkam15-datafile: dump takes one FILE\nUsage: zerkam15-datafile COMMAND ...\n",
         "zerkam15-datafile: cannot open " + folder + "missing.dat: ",
         "team 15 \"SÓLYOM\": differs from team 5 \"Sólyom\" only in case or accents; the menus and the rankings show "
         "both, easily taken for one team\n"},
        {"hu_HU.ISO-8859-99", "Usage: zerkam15-datafile COMMAND ...\n",
         "zerkam15-datafile: dump takes one FILE\nUsage: zerkam15-datafile COMMAND ...\n",
         "zerkam15-datafile: cannot open " + folder + "missing.dat: ",
         "team 15 \"SÓLYOM\": differs from team 5 \"Sólyom\" only in case or accents; the menus and the rankings show "
         "both, easily taken for one team\n"},
    };
    const std::string demo = std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The tool takes its language from the environment it is started with, so this object must
        // be made before the first run and live through the last one of the round.
        const test::LanguageEnvironment language(c.lang);
        const ToolRun help = run({"--help"});
        EXPECT_EQ(help.exitCode, 0);
        // rfind with position 0 tries a match at the very start and nowhere else, so 0 means that
        // the text begins with it. The later checks with rfind work in the same way.
        EXPECT_EQ(help.out.rfind(c.helpStart, 0), 0u) << help.out;
        const ToolRun wrong = run({"dump"});
        EXPECT_EQ(wrong.exitCode, 2);
        // The reason, then the whole usage, as every program refuses a
        // wrong command line.
        EXPECT_EQ(wrong.err.rfind(c.usageError, 0), 0u) << wrong.err;
        // Cuts off the first line, the reason; what follows must be the help text in full, not
        // just its opening line as the check above shows.
        EXPECT_EQ(wrong.err.substr(wrong.err.find('\n') + 1), help.out);
        // The system's reason after the message, in whatever language the
        // system has.
        const ToolRun missing = run({"dump", path("missing.dat")});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_EQ(missing.err.rfind(c.missing, 0), 0u) << missing.err;
        const ToolRun checked = run({"check", demo});
        EXPECT_EQ(checked.exitCode, 1);
        // Compared whole, so the demo must have exactly this one finding, which also explains the
        // exit code 1. A change to the demo teams that adds or removes a finding means new texts
        // here and in the cases above.
        EXPECT_EQ(checked.out, c.finding);
    }
}

#endif

TEST_F(DatafileTool, VersionNamesTheProgramAndItsVersion) {
    // The version is spelled out in the text expected below, so it has to be raised here together
    // with the program's.
    const ToolRun r = run({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // The second line names the arithmetic the build computes its points
    // with (check scores the file), as in every program.
    EXPECT_EQ(r.out, "zerkam15-datafile 1.0.0\n" + test::expectedArithmeticLine() + "\n");
    EXPECT_EQ(r.err, "");
}

// Each command takes the data file or the folder that holds it, with or
// without its trailing separator, as the other programs take the folder.
TEST_F(DatafileTool, EveryCommandTakesTheFileOrItsFolder) {
    const std::string demo = test::fileContents(std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat");
    // The space in the name shows that the path reaches the tool as one argument.
    const std::string folder = path("verseny 2024");
    std::filesystem::create_directory(folder);
    writeText(folder + "/15korvex.dat", demo);
    // The shipped file gives the results to compare with, so this test needs no change when the
    // demo does. Its check ends with a finding, which is why the exit code is compared with this
    // run's and not with 0.
    const ToolRun expectedDump = run({"dump", std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat"});
    ASSERT_EQ(expectedDump.exitCode, 0) << expectedDump.err;
    const ToolRun expectedCheck = run({"check", std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat"});
    struct Form {
        const char* name;
        std::string argument;
    };
    const Form forms[] = {
        {"the file", folder + "/15korvex.dat"},
        {"the folder with its separator", folder + "/"},
        {"the folder without it", folder},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        const ToolRun dump = run({"dump", f.argument});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole dumps.
        EXPECT_TRUE(dump.out == expectedDump.out);
        const ToolRun check = run({"check", f.argument});
        EXPECT_EQ(check.exitCode, expectedCheck.exitCode) << check.err;
        EXPECT_EQ(check.out, expectedCheck.out);

        const std::string target = path("cel");
        // The folder is emptied for each form, so a file built in the round before cannot make
        // this one pass.
        std::filesystem::remove_all(target);
        std::filesystem::create_directory(target);
        // Gives build its target in the form under test: the bare folder, the folder with its
        // separator, or else the full file name. In each form the result must land in 15korvex.dat
        // inside that folder.
        const std::string into = f.argument == folder ? target : f.argument == folder + "/" ? target + "/"
                                                                                           : target + "/15korvex.dat";
        const ToolRun build = run({"build", std::string(ZK_SOURCE_DIR) + "/examples/demo.json", into});
        EXPECT_EQ(build.exitCode, 0) << build.err;
        EXPECT_TRUE(test::fileContents(target + "/15korvex.dat") == demo);
    }
    // A folder without a data file: the message names the file looked for.
    const ToolRun missing = run({"check", dir.path()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find(dir.path() + "15korvex.dat"), std::string::npos) << missing.err;
}

// "-" is no FILE in any program of the viewer: neither standard input nor
// standard output stands for it, also when a file of that name is in the
// current folder ("./-" names that one).
TEST_F(DatafileTool, ADashIsNoFile) {
    // The dash stands once in each FILE or JSON place of the three commands. x.json and x.dat are
    // never created: exit code 2 instead of 1 shows that the dash is refused as a wrong command
    // line, before a missing input is reported.
    const std::vector<std::vector<std::string>> cases = {
        {"dump", "-"}, {"check", "-"}, {"build", "-", "x.dat"}, {"build", "x.json", "-"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ToolRun r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("zerkam15-datafile: - is no FILE: a file named - is ./-\n", 0), 0u) << r.err;
    }
}

}  // namespace
}  // namespace zk
