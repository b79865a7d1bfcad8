// The whole output of the real zerkam15-report, rankings and every team's
// sheet, in text and CSV, of the demo competition and the sample
// competitions, byte for byte against the golden files in
// tests/report/golden/reports/. Those were made once by the x87 build; every
// other build (the software arithmetic, aarch64 under the emulator) must print
// the same bytes. `make golden-reports` writes them again on purpose: the
// test run with ZK_WRITE_GOLDEN_REPORTS=1 writes instead of comparing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "extended/extended.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"
#include "text/cp852.h"
#include "report/line_difference.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

const fs::path GoldenRoot = fs::path(ZK_SOURCE_DIR) / "tests" / "report" / "golden" / "reports";
const std::string Remedy = "\nif the change is meant, run `make golden-reports` (x87 build) and commit the files";

bool writingGoldenFiles() {
    const char* flag = std::getenv("ZK_WRITE_GOLDEN_REPORTS");
    return flag && *flag;
}

// The folder of each competition: "demo" and the sample competitions' names
// with dashes for the spaces.
std::string folderOf(const std::string& sampleName) {
    std::string folder = sampleName;
    for (char& ch : folder) {
        if (ch == ' ') ch = '-';
    }
    return folder;
}

std::vector<std::string> competitionFolders() {
    std::vector<std::string> folders{"demo"};
    for (const SampleCompetition& sample : allSampleCompetitions()) folders.push_back(folderOf(sample.name));
    return folders;
}

std::vector<std::uint8_t> dataFileOf(const std::string& folder) {
    if (folder == "demo") {
        const std::string demo = fileContents(std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat");
        return {demo.begin(), demo.end()};
    }
    for (const SampleCompetition& sample : allSampleCompetitions()) {
        if (folderOf(sample.name) == folder) return bytesOf(sample);
    }
    throw std::runtime_error("no competition for the folder " + folder);
}

// One run of the program: its golden file and its options before the data
// directory.
struct GoldenRun {
    std::string file;
    std::vector<std::string> options;
};

// Everything the report prints in text and CSV: all the rankings (in both
// encodings, the code page's bytes being a conversion of their own) and
// each team's overall sheet, by its place in the loaded team table: by its
// name where that name is the team's alone, else by its number ("#7"), as a
// name that several teams carry (or a blank one) is refused.
std::vector<GoldenRun> runsOf(const std::vector<std::uint8_t>& dataFile) {
    std::vector<GoldenRun> runs{
        {"rankings.txt", {}},
        {"rankings.csv", {"--format", "csv"}},
        {"rankings-cp852.txt", {"--encoding", "cp852"}},
        {"rankings-cp852.csv", {"--format", "csv", "--encoding", "cp852"}},
    };
    const std::unique_ptr<Competition> loaded = loadBytes(dataFile);
    for (int team = 1; team <= loaded->teamCount; ++team) {
        std::string name = cp852::toUtf8(loaded->teams[team].teamName.text());
        bool shared = name.find_first_not_of(' ') == std::string::npos;
        for (int other = 1; other <= loaded->teamCount; ++other) {
            if (other != team && loaded->teams[other].teamName.view() == loaded->teams[team].teamName.view()) shared = true;
        }
        if (shared) name = "#" + std::to_string(team);
        char stem[16];
        std::snprintf(stem, sizeof stem, "team-%02d", team);
        runs.push_back({std::string(stem) + ".txt", {"--team", name}});
        runs.push_back({std::string(stem) + ".csv", {"--team", name, "--format", "csv"}});
    }
    return runs;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

std::string commandOf(const std::vector<std::string>& options) {
    std::string command = "zerkam15-report";
    for (const std::string& option : options) command += " '" + option + "'";
    return command + " DATADIR/";
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

class ReportGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(ReportGolden, OutputIsTheCommittedOne) {
    const std::string& competition = GetParam();
    const fs::path folder = GoldenRoot / competition;
    const bool writing = writingGoldenFiles();
    if (writing) {
        ASSERT_FALSE(ExtendedIsSoftware) << "the golden files are made by the x87 build, not by " << ExtendedImplementation;
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    SCOPED_TRACE(std::string("built with ") + std::string(ExtendedImplementation));

    const std::vector<std::uint8_t> dataFile = dataFileOf(competition);
    TempDir dir;
    writeDataFileBytes(dir.path(), dataFile);
    std::set<std::string> made;
    for (const GoldenRun& run : runsOf(dataFile)) {
        const std::string golden = "tests/report/golden/reports/" + competition + "/" + run.file;
        SCOPED_TRACE(golden + ": " + commandOf(run.options));
        std::vector<std::string> args = run.options;
        args.push_back(dir.path());
        const ProgramRun report = runProgramCapturing(builtProgram("zerkam15-report"), args);
        ASSERT_EQ(report.exitCode, 0) << report.err;
        EXPECT_EQ(report.err, "");
        made.insert(run.file);
        if (writing) {
            writeFile(folder / run.file, report.out);
            continue;
        }
        if (!fs::exists(folder / run.file)) {
            ADD_FAILURE() << golden << " is missing" << Remedy;
            continue;
        }
        if (const auto difference = firstLineDifference(fileContents((folder / run.file).string()), report.out)) {
            ADD_FAILURE() << "the output differs from " << golden << " at " << describe(*difference) << Remedy;
        }
    }
    for (const std::string& name : namesIn(folder)) {
        if (!made.contains(name)) {
            ADD_FAILURE() << "tests/report/golden/reports/" << competition << "/" << name << " is made by no run" << Remedy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Competitions, ReportGolden, ::testing::ValuesIn(competitionFolders()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

TEST(ReportGoldenFolders, HoldOneFolderPerCompetition) {
    const std::vector<std::string> folders = competitionFolders();
    EXPECT_EQ(namesIn(GoldenRoot), std::set<std::string>(folders.begin(), folders.end())) << Remedy;
}

}  // namespace
}  // namespace zk::test
