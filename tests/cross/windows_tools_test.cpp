// zerkam15-report and zerkam15-datafile of the Windows build, run under
// wine, give the same bytes on standard output and standard error and the
// same exit codes as those of the Linux build, on the demo competition and
// the sample competitions of the tests. Run by `make test-windows`, with
// ZK_WINDOWS_BUILD_DIR naming the Windows build folder.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <regex>
#include <thread>

#include "data/loader.h"
#include "support/data_files.h"
#include "support/language_environment.h"
#include "support/http_client.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"
#include "text/cp852.h"

namespace zk {
namespace {

struct Competition {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> teamNames;  // UTF-8, for --team
};

std::vector<Competition> competitions() {
    std::vector<Competition> all;
    const std::string demo = test::fileContents(std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat");
    all.push_back({"demo", {demo.begin(), demo.end()}, {"Üstökös", " sólyom ", "Őz", "farkas"}});
    for (const test::SampleCompetition& sample : test::allSampleCompetitions()) {
        Competition c{sample.name, test::bytesOf(sample), {}};
        for (std::size_t i = 0; i < sample.teams.size() && i < 3; ++i) {
            const std::string name = cp852::toUtf8(sample.teams[i].teamName.text());
            // Control bytes cannot be typed on a command line.
            if (name.find_first_of("\x1b\a\r\n\b") == std::string::npos) c.teamNames.push_back(name);
        }
        all.push_back(c);
    }
    return all;
}

// A Windows program of the build under wine, as runProgramCapturing runs
// any program.
//
// wine now and then ends during its own start-up, before the Windows
// program exists, with exit status 1 and not a byte on standard output or
// standard error: the kernel's trace of such a run shows the wine loader
// executed twice, then exit_group(1) half a millisecond later, with no
// connection to the wine server ever made and nothing written, while the
// same wine server went on serving every other run. Seen about once in a
// few hundred runs on two busy cores. No program under test ends so: each exit status 1 of theirs comes with
// its message or its output (and the Linux build, which runs the same
// code, is compared byte for byte). So that run is wine's, not the
// program's, and it is made again, at most twice more; each time is told
// on the test's output.
test::ProgramRun runWine(const std::vector<std::string>& wineArgs) {
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        test::ProgramRun run = test::runProgramCapturing(ZK_WINE_PROGRAM, wineArgs);
        const bool wineDidNotStartIt = run.exitCode == 1 && run.out.empty() && run.err.empty();
        if (!wineDidNotStartIt || attempt == kAttempts) return run;
        std::printf("wine ended with exit status 1 and no output before %s ran (attempt %d); run again\n",
                    wineArgs.empty() ? "" : wineArgs.front().c_str(), attempt);
    }
}

class WindowsTools : public ::testing::Test {
protected:
    std::string windowsBuild;

    void SetUp() override {
        const char* dir = std::getenv("ZK_WINDOWS_BUILD_DIR");
        windowsBuild = dir && *dir ? dir : std::string(ZK_SOURCE_DIR) + "/build-windows";
        for (const char* tool : {"zerkam15-report.exe", "zerkam15-datafile.exe"}) {
            ASSERT_TRUE(std::filesystem::exists(windowsBuild + "/" + tool)) << windowsBuild << "/" << tool;
        }
        ::setenv("WINEPREFIX", (windowsBuild + "/wineprefix").c_str(), 1);
        ::setenv("WINEDEBUG", "-all", 1);
        // The pages say when they were made: the same moment in both runs.
        ::setenv("SOURCE_DATE_EPOCH", "1798207357", 1);
        ::setenv("WINEDLLOVERRIDES", "mscoree=d;mshtml=d", 1);
        // A page says when it was made: the same moment in the same zone
        // for both builds (UTC0 reads alike to the C libraries of both).
        ::setenv("SOURCE_DATE_EPOCH", "1798207357", 1);
        ::setenv("TZ", "UTC0", 1);
    }

    // The tool of both builds with the same arguments; a difference in any
    // byte or in the exit code fails.
    void expectSame(const std::string& tool, const std::vector<std::string>& args) {
        std::string what = tool;
        for (const std::string& a : args) what += " '" + a + "'";
        SCOPED_TRACE(what);
        const test::ProgramRun linux = test::runProgramCapturing(test::builtProgram(tool), args);
        std::vector<std::string> wineArgs{windowsBuild + "/" + tool + ".exe"};
        wineArgs.insert(wineArgs.end(), args.begin(), args.end());
        const test::ProgramRun windows = runWine(wineArgs);
        EXPECT_EQ(windows.exitCode, linux.exitCode);
        EXPECT_TRUE(windows.out == linux.out) << "standard output differs:\n--- Linux\n"
                                              << linux.out << "\n--- Windows\n"
                                              << windows.out;
        EXPECT_EQ(windows.err, linux.err);
        ++runs;
    }

    int runs = 0;
};

TEST_F(WindowsTools, ReportGivesTheSameBytes) {
    const std::vector<std::vector<std::string>> options{
        {},
        {"--list", "overall"},
        {"--list", "1"},
        {"--list", "2"},
        {"--list", "3"},
        {"--list", "4"},
        {"--format", "csv"},
        {"--format", "csv", "--list", "3"},
        {"--encoding", "cp852"},
        {"--format", "csv", "--encoding", "cp852"},
        {"--format", "html"},
        {"--format", "html", "--list", "2", "--refresh", "30"},
        {"--format", "board"},
        {"--format", "board", "--light", "--refresh", "10"},
    };
    for (const Competition& c : competitions()) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::writeDataFileBytes(dir.path(), c.bytes);
        for (std::vector<std::string> args : options) {
            args.push_back(dir.path());
            expectSame("zerkam15-report", args);
        }
        for (const std::string& team : c.teamNames) {
            expectSame("zerkam15-report", {"--team", team, dir.path()});
            expectSame("zerkam15-report", {"--team", team, "--format", "csv", "--encoding", "cp852", dir.path()});
            expectSame("zerkam15-report", {"--team", team, "--format", "html", dir.path()});
        }
        expectSame("zerkam15-report", {"--team", "Nincs ilyen csapat", dir.path()});
    }
}

TEST_F(WindowsTools, ReportFailsTheSameWay) {
    test::TempDir dir;
    expectSame("zerkam15-report", {dir.path()});  // no data file
    std::filesystem::create_directory(dir.path() + "15korvex.dat");
    expectSame("zerkam15-report", {dir.path()});  // a directory in its place
    test::TempDir truncated;
    auto bytes = test::bytesOf(test::oneTeam());
    bytes.pop_back();
    test::writeDataFileBytes(truncated.path(), bytes);
    expectSame("zerkam15-report", {truncated.path()});
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--bogus"},
                                               {"--list", "5"},
                                               {"--help"},
                                               {"--version"},
                                               {"--format", "csv", "--format=csv"},
                                               {"-h", "--help"},
                                               {"--encoding", "\x1B[2J\xC2\x9B"},
                                               {"--format", "html", "--encoding", "cp852"},
                                               {"--refresh", "30"}}) {
        expectSame("zerkam15-report", args);
    }
}

// The folder however it is typed, given straight to both builds: without
// its separator, as the data file's own path, and a folder that is not
// there (the same message on both: the separator added is the kind the
// argument uses).
TEST_F(WindowsTools, ReportFindsTheFolderHoweverItIsTyped) {
    test::TempDir dir;
    test::writeDataFileBytes(dir.path(), test::bytesOf(test::twelveTeams()));
    const std::string folder = dir.path().substr(0, dir.path().size() - 1);
    test::TempDir empty;
    for (const std::string& argument : {folder, dir.path() + "15korvex.dat", empty.path().substr(0, empty.path().size() - 1),
                                        empty.path() + "nincs"}) {
        expectSame("zerkam15-report", {"--list", "overall", argument});
    }
}

// The Windows path of a Linux one, as wine's drive Z: shows it.
std::string onDriveZ(const std::string& path) {
    std::string windows = "Z:" + path;
    for (char& ch : windows) {
        if (ch == '/') ch = '\\';
    }
    return windows;
}

// The command prompt's quoting, typed into a batch file as a user types
// it and run by wine's cmd: "C:\Verseny 2024\" reaches the program as
// C:\Verseny 2024" (the backslash before the closing quote makes the quote
// a character), and the program still finds the folder. Each form gives
// the Linux report of the same folder.
TEST_F(WindowsTools, CommandPromptQuotingOfAFolderWithASpace) {
    test::TempDir dir;
    const std::string folder = dir.path() + "Verseny 2024";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    test::writeDataFileBytes(folder + "/", test::bytesOf(test::twelveTeams()));
    const test::ProgramRun linux =
        test::runProgramCapturing(test::builtProgram("zerkam15-report"), {"--list", "overall", folder + "/"});
    ASSERT_EQ(linux.exitCode, 0) << linux.err;

    const std::string z = onDriveZ(folder);
    std::string forward = z;
    for (char& ch : forward) {
        if (ch == '\\') ch = '/';
    }
    const std::string forms[] = {
        "\"" + z + "\\\"",                 // "Z:\...\Verseny 2024\"
        "\"" + z + "\"",                    // "Z:\...\Verseny 2024"
        "\"" + z + "\\15korvex.dat\"",     // "Z:\...\Verseny 2024\15korvex.dat"
        "\"" + forward + "/\"",             // "Z:/.../Verseny 2024/"
        "\"" + z + "\\\\\"",               // "Z:\...\Verseny 2024\\", the escaped backslash
    };
    const std::string batch = dir.path() + "report.bat";
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        {
            std::ofstream out(batch, std::ios::binary | std::ios::trunc);
            out << "@\"" << onDriveZ(windowsBuild + "/zerkam15-report.exe") << "\" --list overall " << form
                << "\r\n@exit /b %errorlevel%\r\n";
            ASSERT_TRUE(out.good());
        }
        const test::ProgramRun windows = runWine({"cmd", "/c", onDriveZ(batch)});
        EXPECT_EQ(windows.exitCode, 0) << windows.err;
        EXPECT_TRUE(windows.out == linux.out) << "standard output differs:\n--- Linux\n"
                                              << linux.out << "\n--- Windows\n"
                                              << windows.out;
        EXPECT_EQ(windows.err, "");
    }
}

// The messages in the user's language on both: wine takes the display
// language from LANG, as Linux takes the messages' locale.
TEST_F(WindowsTools, MessagesInTheSameLanguage) {
    const std::string overlong = std::string(300, 'x') + "/";
    // LANG as it was is put back at the end: wine reads the arguments of
    // the tests after this one in the locale's character set.
    const char* before = std::getenv("LANG");
    const std::optional<std::string> lang0 = before ? std::optional<std::string>(before) : std::nullopt;
    for (const char* lang : {"hu_HU.UTF-8", "C"}) {
        SCOPED_TRACE(lang);
        const test::LanguageEnvironment language(lang);
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {overlong}}) {
            const test::ProgramRun linux = test::runProgramCapturing(test::builtProgram("zerkam15"), args);
            const test::ProgramRun windows =
                runWine({windowsBuild + "/zerkam15.exe", args[0]});
            EXPECT_EQ(windows.exitCode, linux.exitCode) << args[0].substr(0, 10);
            EXPECT_EQ(windows.out, linux.out) << args[0].substr(0, 10);
            EXPECT_EQ(windows.err, linux.err) << args[0].substr(0, 10);
        }
        const bool hungarian = std::string(lang).starts_with("hu");
        const test::ProgramRun help = runWine({windowsBuild + "/zerkam15.exe", "--help"});
        EXPECT_EQ(help.out.rfind(hungarian ? "Használat: zerkam15" : "Usage: zerkam15", 0), 0u) << help.out;
        // The data-file tool's usage, a wrong command line and the check's
        // findings (the system's reasons are left out: the two C libraries
        // word them differently).
        expectSame("zerkam15-datafile", {"--help"});
        expectSame("zerkam15-datafile", {"dump"});
        expectSame("zerkam15-datafile", {"check", std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat"});
        const test::ProgramRun usage =
            runWine({windowsBuild + "/zerkam15-datafile.exe", "dump"});
        // The reason, then the usage, as every program refuses a wrong
        // command line.
        const std::string reason = hungarian ? "zerkam15-datafile: a dump után egy ÁLLOMÁNY kell\n"
                                             : "zerkam15-datafile: dump takes one FILE\n";
        const test::ProgramRun usageText =
            runWine({windowsBuild + "/zerkam15-datafile.exe", "--help"});
        EXPECT_EQ(usage.err, reason + usageText.out);
    }
    if (lang0) ::setenv("LANG", lang0->c_str(), 1);
}

// The viewer's own texts, written before any screen: its lines end with LF
// on both, as the tools' do.
TEST_F(WindowsTools, ViewerHelpAndVersionGiveTheSameBytes) {
    expectSame("zerkam15", {"--help"});
    expectSame("zerkam15", {"--version"});
    expectSame("zerkam15", {std::string(300, 'x') + "/"});  // a data directory too long: refused on standard error
}

// --output: the same file on both, and the same refusal of a folder that is
// not there.
TEST_F(WindowsTools, ReportWritesTheSameOutputFile) {
    test::TempDir dir;
    test::writeDataFileBytes(dir.path(), test::bytesOf(test::twelveTeams()));
    const std::vector<std::vector<std::string>> options{{}, {"--format", "csv", "--encoding", "cp852"}};
    for (const std::vector<std::string>& extra : options) {
        test::TempDir linuxDir;
        test::TempDir windowsDir;
        std::vector<std::string> linuxArgs{"--output", linuxDir.path() + "eredmeny"};
        linuxArgs.insert(linuxArgs.end(), extra.begin(), extra.end());
        linuxArgs.push_back(dir.path());
        std::vector<std::string> wineArgs{windowsBuild + "/zerkam15-report.exe", "--output", windowsDir.path() + "eredmeny"};
        wineArgs.insert(wineArgs.end(), extra.begin(), extra.end());
        wineArgs.push_back(dir.path());
        const test::ProgramRun linux = test::runProgramCapturing(test::builtProgram("zerkam15-report"), linuxArgs);
        const test::ProgramRun windows = runWine(wineArgs);
        EXPECT_EQ(linux.exitCode, 0) << linux.err;
        EXPECT_EQ(windows.exitCode, 0) << windows.err;
        EXPECT_EQ(windows.out, "");
        EXPECT_TRUE(test::fileContents(windowsDir.path() + "eredmeny") == test::fileContents(linuxDir.path() + "eredmeny"));
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(windowsDir.path())) {
            names.push_back(entry.path().filename());
        }
        EXPECT_EQ(names, std::vector<std::string>{"eredmeny"}) << "a temporary file was left behind";
    }
    expectSame("zerkam15-report", {"--output", dir.path() + "nincs/eredmeny", dir.path()});
}

// --serve on loopback: the Windows program under wine serves, at each of
// its paths, the bytes the Linux program writes in that path's format.
// Where a served program tells it serves, the port; 0 when it never does.
std::uint16_t servedPort(test::RunningProgram& program) {
    const std::regex serving("serving http://127\\.0\\.0\\.1:([0-9]+)/");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string err = program.err();
        if (std::regex_search(err, match, serving)) return static_cast<std::uint16_t>(std::stoi(match[1]));
        if (program.waitForExit(std::chrono::milliseconds(20))) return 0;
    }
    return 0;
}

// A served page without what differs from one run of the server to the
// next: the state its script follows (new with every build of the pages)
// and the port the board names.
std::string withoutRun(std::string page, std::uint16_t port) {
    const std::string mark = " data-allapot=\"";
    if (const std::size_t at = page.find(mark); at != std::string::npos) {
        page.erase(at + mark.size(), page.find('"', at + mark.size()) - at - mark.size());
    }
    const std::string served = "--serve 0.0.0.0:" + std::to_string(port) + "<";
    if (const std::size_t at = page.find(served); at != std::string::npos) {
        page.replace(at, served.size(), "--serve 0.0.0.0:PORT<");
    }
    return page;
}

// The served pages of both builds the same bytes (but for the state and the
// port), the CSV the file output's.
TEST_F(WindowsTools, ServeGivesTheSameBytesOnBothBuilds) {
    namespace http = boost::beast::http;
    test::TempDir dir;
    test::writeDataFileBytes(dir.path(), test::bytesOf(test::twelveTeams()));
    const std::regex serving("serving http://127\\.0\\.0\\.1:([0-9]+)/");
    std::uint16_t port = 0;
    std::unique_ptr<test::RunningProgram> running;
    // A start that wine ends with exit status 1 and nothing said (see
    // runWine) is made again.
    for (int attempt = 1; attempt <= 3 && port == 0; ++attempt) {
        running = std::make_unique<test::RunningProgram>(
            ZK_WINE_PROGRAM, std::vector<std::string>{windowsBuild + "/zerkam15-report.exe", "--serve", "127.0.0.1:0",
                                                      dir.path()});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (port == 0 && std::chrono::steady_clock::now() < deadline) {
            std::smatch match;
            const std::string err = running->err();
            if (std::regex_search(err, match, serving)) port = static_cast<std::uint16_t>(std::stoi(match[1]));
            const std::optional<int> ended = running->waitForExit(std::chrono::milliseconds(20));
            if (ended && *ended == 1 && running->err().empty() && attempt < 3) {
                std::printf("wine ended with exit status 1 and no output before the server ran; run again\n");
                break;
            }
            ASSERT_FALSE(ended) << "ended: " << err;
        }
    }
    test::RunningProgram& windows = *running;
    test::RunningProgram linux(test::builtProgram("zerkam15-report"), {"--serve", "127.0.0.1:0", dir.path()});
    ASSERT_NE(port, 0) << "never said where it serves:\n" << windows.err();
    const std::uint16_t linuxPort = servedPort(linux);
    ASSERT_NE(linuxPort, 0) << "never said where it serves:\n" << linux.err();
    test::HttpClient client(port);
    test::HttpClient linuxClient(linuxPort);
    for (const std::string path : {"/", "/board", "/csapat/1", "/allapot"}) {
        SCOPED_TRACE(path);
        const auto response = client.get(path);
        EXPECT_EQ(response.result(), http::status::ok);
        const auto expected = linuxClient.get(path);
        if (path == "/allapot") {
            EXPECT_FALSE(response.body().empty());
        } else {
            EXPECT_TRUE(withoutRun(response.body(), port) == withoutRun(expected.body(), linuxPort))
                << "the page differs:\n--- Linux\n" << expected.body() << "\n--- Windows\n" << response.body();
        }
        const std::string etag(response[http::field::etag]);
        EXPECT_EQ(client.ask(http::verb::get, path, {{http::field::if_none_match, etag}}).result(),
                  http::status::not_modified);
    }
    {
        const test::ProgramRun csv = test::runProgramCapturing(test::builtProgram("zerkam15-report"),
                                                               {"--format", "csv", dir.path()});
        ASSERT_EQ(csv.exitCode, 0) << csv.err;
        EXPECT_TRUE(client.get("/eredmeny.csv").body() == csv.out);
    }
    EXPECT_EQ(client.get("/../15korvex.dat").result(), http::status::not_found);
    EXPECT_EQ(client.ask(http::verb::post, "/").result(), http::status::method_not_allowed);
}

TEST_F(WindowsTools, DatafileDumpsAndChecksTheSameAndBuildsTheSameFile) {
    for (const Competition& c : competitions()) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string file = test::writeDataFileBytes(dir.path(), c.bytes);
        expectSame("zerkam15-datafile", {"dump", file});
        expectSame("zerkam15-datafile", {"check", file});
    }
    test::TempDir dir;
    expectSame("zerkam15-datafile", {"check", dir.path() + "missing.dat"});
    expectSame("zerkam15-datafile", {"--help"});
    expectSame("zerkam15-datafile", {"frobnicate"});
    expectSame("zerkam15-datafile", {"frob\x1B]0;\xC2\x9B"});
    expectSame("zerkam15-datafile", {"--help", "--help"});

    // build: the demo's JSON gives the shipped data file under wine too,
    // also over an existing file.
    const std::string built = dir.path() + "built.dat";
    for (int round = 0; round < 2; ++round) {
        const std::vector<std::string> args{windowsBuild + "/zerkam15-datafile.exe", "build",
                                            std::string(ZK_SOURCE_DIR) + "/examples/demo.json", built};
        const test::ProgramRun run = runWine(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(test::fileContents(built) ==
                    test::fileContents(std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat"))
            << "round " << round;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"built.dat"}) << "a temporary file was left behind";
}

}  // namespace
}  // namespace zk
