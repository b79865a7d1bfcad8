// zerkam15-report --watch, the real program: the data file saved in each of
// the ways a data-entry program saves it, and the output file read after
// each step (and at every look while waiting) is a whole report, the
// current one once the save has ended; a save caught halfway or a file gone
// keeps the last good report and is told on standard error; SIGTERM and
// Ctrl-C end it with exit code 0 and no temporary file left.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "report/report_fixtures.h"
#include "support/test_time.h"

namespace zk::report {
namespace {

using namespace std::chrono_literals;
using test::teamWithDay;

// Scaled by ZK_TEST_TIME_FACTOR (support/test_time.h).
const std::chrono::milliseconds kPatience = test::scaled(10s);

// Told when a good data file follows one that was not.
const std::string kCurrentAgain = ": the output is current again\n";

// Competitions that differ in every list and in Alfa's sheet from round to
// round.
std::vector<std::uint8_t> competitionBytes(int round) {
    const auto tasks = [](int n) { return static_cast<std::uint16_t>(n); };
    TeamRecord alfa = teamWithDay("Alfa", 1, {.tasks = tasks(1 + round)});
    test::setDay(alfa, 2, {.tasks = tasks(round)});
    return test::dataFileBytes(test::plainCompetitionRecord(),
                               {alfa, teamWithDay("Béta", 1, {.tasks = tasks(6 - round)}),
                                teamWithDay("Gamma " + std::to_string(round), 2, {.tasks = 6})});
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to,
                const char* mode) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data() + from, 1, to - from, file), to - from);
    ASSERT_EQ(std::fclose(file), 0);
}

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// What the report prints for these data file bytes, made apart from the
// watched folder.
std::string reportOf(std::vector<std::string> args, const std::vector<std::uint8_t>& bytes) {
    test::TempDir reference;
    test::writeDataFileBytes(reference.path(), bytes);
    args.push_back(reference.path());
    const test::ProgramRun run = test::runBinary(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

struct WatchCase {
    std::string name;
    std::vector<std::string> options;
    bool outputBesideTheData;
};

void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.name; }

class ReportWatch : public ::testing::TestWithParam<WatchCase> {
protected:
    // Waits until the output holds `expected`; every look at it meanwhile
    // must find a whole report, the one before or the one expected.
    void expectOutputBecomes(const std::string& expected, const std::string& before) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        std::string seen;
        while (std::chrono::steady_clock::now() < deadline) {
            seen = test::fileContents(output);
            if (seen == expected) return;
            ASSERT_TRUE(seen == before) << "the output is no whole report:\n" << seen;
            std::this_thread::sleep_for(10ms);
        }
        FAIL() << "the output did not become current; standard error:\n" << program->err();
    }

    // How many times standard error has told the text so far.
    std::size_t told(const std::string& text) const {
        std::size_t found = 0;
        const std::string err = program->err();
        for (std::size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) ++found;
        return found;
    }

    // Waits until standard error has told the text once more than `before`
    // (a count of told() taken before the step that makes it tell).
    void expectToldAgain(const std::string& text, std::size_t before) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (told(text) > before) return;
            std::this_thread::sleep_for(10ms);
        }
        FAIL() << "not told again (told " << before << " times before): " << text << "\nstandard error:\n"
               << program->err();
    }

    void expectNoTemporaryFile() {
        std::set<std::string> expected{"eredmeny"};
        if (GetParam().outputBesideTheData) expected.insert("15korvex.dat");
        EXPECT_EQ(namesIn(outputDir()), expected);
    }

    std::string outputDir() const { return GetParam().outputBesideTheData ? data.path() : target.path(); }

    void start() {
        output = outputDir() + "eredmeny";
        std::vector<std::string> args = {"--watch", "--output", output};
        args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
        args.push_back(data.path());
        program = std::make_unique<test::RunningProgram>(test::builtProgram("zerkam15-report"), args);
    }

    test::TempDir data;
    test::TempDir target;
    std::string output;
    std::unique_ptr<test::RunningProgram> program;
};

TEST_P(ReportWatch, FollowsEveryWayOfSavingAndEndsCleanlyOnSigterm) {
    const std::string file = data.path() + "15korvex.dat";
    std::vector<std::string> reports;
    for (int round = 0; round < 5; ++round) reports.push_back(reportOf(GetParam().options, competitionBytes(round)));
    for (std::size_t k = 1; k < reports.size(); ++k) ASSERT_NE(reports[k], reports[k - 1]);

    test::writeDataFileBytes(data.path(), competitionBytes(0));
    start();
    expectOutputBecomes(reports[0], "");

    {
        // A writer that keeps the file open between its writes: the save
        // ends when it closes the file.
        SCOPED_TRACE("rewritten in place, in two writes");
        const auto bytes = competitionBytes(1);
        // The first write ends inside the third record: what a look
        // between the two writes finds is no competition, however long the
        // pause (half of the four records would be two whole ones, a
        // competition of one team, published by a watcher that waited out
        // its quiet time).
        const std::size_t split = 2 * RecordSize + RecordSize / 2;
        ASSERT_EQ(bytes.size(), 4 * RecordSize);
        std::FILE* writing = std::fopen(file.c_str(), "wb");
        ASSERT_NE(writing, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, split, writing), split);
        ASSERT_EQ(std::fflush(writing), 0);
        std::this_thread::sleep_for(20ms);
        ASSERT_EQ(std::fwrite(bytes.data() + split, 1, bytes.size() - split, writing), bytes.size() - split);
        ASSERT_EQ(std::fclose(writing), 0);
        expectOutputBecomes(reports[1], reports[0]);
        expectNoTemporaryFile();
    }
    {
        SCOPED_TRACE("replaced by a rename");
        const std::string fresh = data.path() + "15korvex.new";
        const auto bytes = competitionBytes(2);
        writeBytes(fresh, bytes, 0, bytes.size(), "wb");
        std::filesystem::rename(fresh, file);
        expectOutputBecomes(reports[2], reports[1]);
        expectNoTemporaryFile();
    }
    {
        SCOPED_TRACE("truncated in the middle of a save, then restored");
        const std::string caught = "15korvex.dat is empty or not a whole number of 511-byte records "
                                   "(caught in the middle of a save?); the last good output stays\n";
        const std::size_t caughtBefore = told(caught);
        const std::size_t currentBefore = told(kCurrentAgain);
        const auto bytes = competitionBytes(3);
        writeBytes(file, bytes, 0, RecordSize + RecordSize / 2, "wb");
        expectToldAgain(caught, caughtBefore);
        EXPECT_TRUE(test::fileContents(output) == reports[2]);
        writeBytes(file, bytes, 0, bytes.size(), "wb");
        expectOutputBecomes(reports[3], reports[2]);
        expectToldAgain(kCurrentAgain, currentBefore);
        expectNoTemporaryFile();
    }
    {
        SCOPED_TRACE("removed, then made again");
        const std::string gone = "cannot open the data file " + file +
                                 ": No such file or directory; the last good output stays\n";
        const std::size_t goneBefore = told(gone);
        const std::size_t currentBefore = told(kCurrentAgain);
        std::filesystem::remove(file);
        expectToldAgain(gone, goneBefore);
        EXPECT_TRUE(test::fileContents(output) == reports[3]);
        const auto bytes = competitionBytes(4);
        writeBytes(file, bytes, 0, bytes.size(), "wb");
        expectOutputBecomes(reports[4], reports[3]);
        expectToldAgain(kCurrentAgain, currentBefore);
        expectNoTemporaryFile();
    }

    program->signal(SIGTERM);
    EXPECT_EQ(program->waitForExit(kPatience), 0);
    EXPECT_TRUE(test::fileContents(output) == reports[4]);
    expectNoTemporaryFile();
    // Every line on standard error is one of the messages with the time.
    std::istringstream lines(program->err());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.rfind("zerkam15-report: ", 0), 0u) << line;
        EXPECT_EQ(line.find(':', 17), 19u) << line;  // HH:MM:SS
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ReportWatch,
                         ::testing::Values(WatchCase{"text", {}, false},
                                           WatchCase{"csv_beside_the_data", {"--format", "csv"}, true},
                                           WatchCase{"team_sheet", {"--team", "Alfa", "--encoding", "cp852"}, false}),
                         [](const auto& info) { return info.param.name; });

// A stop while the file is being saved again and again: the output written
// last is whole and no temporary file stays behind.
TEST(ReportWatchStop, CtrlCAndSigtermWhileSavesGoOnEndWithExitCode0) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        test::TempDir data;
        test::TempDir target;
        const std::string output = target.path() + "eredmeny.txt";
        test::writeDataFileBytes(data.path(), competitionBytes(0));
        test::RunningProgram program(test::builtProgram("zerkam15-report"), {"--watch", "--output", output, data.path()});
        const auto started = std::chrono::steady_clock::now() + kPatience;
        while (!std::filesystem::exists(output) && std::chrono::steady_clock::now() < started) {
            std::this_thread::sleep_for(10ms);
        }
        std::set<std::string> reports;
        for (int round = 0; round < 5; ++round) reports.insert(reportOf({}, competitionBytes(round)));
        for (int round = 1; round < 12; ++round) {
            test::writeDataFileBytes(data.path(), competitionBytes(round % 5));
            std::this_thread::sleep_for(round % 3 == 0 ? 210ms : 15ms);
        }
        program.signal(signal);
        EXPECT_EQ(program.waitForExit(kPatience), 0) << program.err();
        EXPECT_EQ(namesIn(target.path()), std::set<std::string>{"eredmeny.txt"});
        EXPECT_EQ(reports.count(test::fileContents(output)), 1u);
    }
}

// A watch that cannot make its first report ends at once, as one report
// would.
TEST(ReportWatchStart, AFirstReportThatCannotBeMadeEndsTheWatch) {
    test::TempDir data;
    test::TempDir target;
    test::RunningProgram program(test::builtProgram("zerkam15-report"),
                                 {"--watch", "--output", target.path() + "eredmeny.txt", data.path()});
    EXPECT_EQ(program.waitForExit(kPatience), 1);
    EXPECT_EQ(program.err(), "zerkam15-report: cannot open the data file " + data.path() +
                                 "15korvex.dat: No such file or directory\n");
    EXPECT_TRUE(namesIn(target.path()).empty());
}

// Whether err holds text.
bool tells(const test::RunningProgram& program, const std::string& text) {
    return program.err().find(text) != std::string::npos;
}

// The data file is a link into another folder, as an organiser may keep it:
// an edit of the file it points to is followed; saves more often than the
// quiet period still give new reports while they go on; standard error
// says what is watched and each report written.
TEST(ReportWatchLive, FollowsALinkedFileKeepsUpWithFastSavesAndSaysSo) {
    test::TempDir real;
    test::TempDir data;
    test::TempDir target;
    const std::string file = real.path() + "adat.dat";
    const std::string output = target.path() + "eredmeny";
    writeBytes(file, competitionBytes(0), 0, competitionBytes(0).size(), "wb");
    std::filesystem::create_symlink(file, data.path() + "15korvex.dat");
    std::vector<std::string> reports;
    for (int round = 0; round < 5; ++round) reports.push_back(reportOf({}, competitionBytes(round)));

    test::RunningProgram program(test::builtProgram("zerkam15-report"), {"--watch", "--output", output, data.path()});
    const auto waitFor = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return test::fileContents(output) == reports[0]; })) << program.err();
    EXPECT_TRUE(waitFor([&] {
        return tells(program, ": watching " + data.path() + "15korvex.dat, writing " + output + "\n");
    })) << program.err();

    {
        SCOPED_TRACE("the file the link points to rewritten in place");
        const auto bytes = competitionBytes(1);
        writeBytes(file, bytes, 0, bytes.size(), "wb");
        EXPECT_TRUE(waitFor([&] { return test::fileContents(output) == reports[1]; })) << program.err();
    }
    {
        SCOPED_TRACE("replaced every 150 ms: a new report comes while the saves go on");
        bool newReportWhileSaving = false;
        int round = 2;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!newReportWhileSaving && std::chrono::steady_clock::now() < deadline) {
            const auto bytes = competitionBytes(round);
            writeBytes(real.path() + "adat.new", bytes, 0, bytes.size(), "wb");
            std::filesystem::rename(real.path() + "adat.new", file);
            round = round == 2 ? 3 : 2;
            std::this_thread::sleep_for(150ms);
            const std::string seen = test::fileContents(output);
            newReportWhileSaving = seen == reports[2] || seen == reports[3];
        }
        EXPECT_TRUE(newReportWhileSaving) << program.err();
        const auto bytes = competitionBytes(4);
        writeBytes(real.path() + "adat.new", bytes, 0, bytes.size(), "wb");
        std::filesystem::rename(real.path() + "adat.new", file);
        EXPECT_TRUE(waitFor([&] { return test::fileContents(output) == reports[4]; })) << program.err();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(data.path() + "15korvex.dat"));

    program.signal(SIGTERM);
    EXPECT_EQ(program.waitForExit(kPatience), 0);
    // The start, then one line per report written, each with the time.
    std::istringstream lines(program.err());
    std::vector<std::string> told;
    for (std::string line; std::getline(lines, line);) told.push_back(line);
    ASSERT_GE(told.size(), 4u) << program.err();
    EXPECT_NE(told[0].find(": watching "), std::string::npos) << told[0];
    for (std::size_t k = 1; k < told.size(); ++k) {
        EXPECT_EQ(told[k].substr(0, 17), "zerkam15-report: ") << told[k];
        EXPECT_EQ(told[k].substr(25), ": wrote " + output) << told[k];
    }
}

// --quiet: nothing on standard error while everything goes well.
TEST(ReportWatchLive, QuietSaysNothingWhileAllGoesWell) {
    test::TempDir data;
    test::TempDir target;
    const std::string output = target.path() + "eredmeny";
    test::writeDataFileBytes(data.path(), competitionBytes(0));
    const std::string second = reportOf({}, competitionBytes(1));
    test::RunningProgram program(test::builtProgram("zerkam15-report"),
                                 {"--watch", "--quiet", "--output", output, data.path()});
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!std::filesystem::exists(output) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    test::writeDataFileBytes(data.path(), competitionBytes(1));
    while (test::fileContents(output) != second && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(test::fileContents(output) == second);
    program.signal(SIGTERM);
    EXPECT_EQ(program.waitForExit(kPatience), 0);
    EXPECT_EQ(program.err(), "");
}

}  // namespace
}  // namespace zk::report
