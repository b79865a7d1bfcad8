// zerkam15-report --serve, the real program on loopback, when things go
// wrong for a while and when the room is full: a read that failed (the
// data folder unreadable) is tried again until the new results are served,
// with no new save; 2,000 idle connections under a limit of 256 open files
// neither keep a new client waiting nor the data file from being read; a
// save by rename is what a client polling the pages gets at once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <thread>

#include <boost/asio/ip/tcp.hpp>

#include "support/data_files.h"
#include "support/http_client.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"

namespace zk::report {
namespace {

using namespace std::chrono_literals;
namespace http = boost::beast::http;
using test::HttpClient;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = 20s;
constexpr const char* kPrlimit = "/usr/bin/prlimit";
constexpr const char* kSetpriv = "/usr/bin/setpriv";

bool installed(const char* program) { return ::access(program, X_OK) == 0; }

// A new data file renamed into place in the folder open as `folder`, as a
// save does it; through the folder's descriptor, so that a folder above it
// that cannot be passed does not stand in the way.
void saveInto(int folder, const test::SampleCompetition& competition) {
    const std::vector<std::uint8_t> bytes = test::bytesOf(competition);
    const int file = ::openat(folder, "15korvex.new", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ASSERT_EQ(::close(file), 0);
    ASSERT_EQ(::renameat(folder, "15korvex.new", folder, "15korvex.dat"), 0);
}

// The 30-team competition has a 30th team's page; the 12-team one has not.
http::status thirtiethTeam(std::uint16_t port) { return HttpClient(port).get("/csapat/30").result(); }

class ReportServeRetry : public ::testing::Test {
protected:
    // The program serving dir on a port the system picks, started through
    // the words of `through` (prlimit, setpriv) when given.
    void serve(const std::string& dir, const std::vector<std::string>& through = {}) {
        std::vector<std::string> words = through;
        if (!words.empty()) words.push_back("--");
        std::vector<std::string> report = test::commandLine(test::builtProgram("zerkam15-report"));
        words.insert(words.end(), report.begin(), report.end());
        for (const char* arg : {"--serve", "127.0.0.1:0"}) words.push_back(arg);
        words.push_back(dir);
        const std::string program = words.front();
        words.erase(words.begin());
        process = std::make_unique<test::RunningProgram>(program, words);
        const std::regex serving("serving http://127\\.0\\.0\\.1:([0-9]+)/");
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            std::smatch match;
            const std::string err = process->err();
            if (std::regex_search(err, match, serving)) {
                port = static_cast<std::uint16_t>(std::stoi(match[1]));
                return;
            }
            ASSERT_FALSE(process->waitForExit(10ms)) << "ended: " << err;
        }
        FAIL() << "never said where it serves:\n" << process->err();
    }

    // Waits until standard error says text; false when it never does.
    bool told(const std::string& text) {
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            if (process->err().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Polls the 30th team's page until it answers status; how long that
    // took, or nothing within the wait.
    std::optional<Clock::duration> untilThirtiethTeam(http::status status, Clock::duration wait) {
        const auto start = Clock::now();
        while (Clock::now() - start < wait) {
            if (thirtiethTeam(port) == status) return Clock::now() - start;
            std::this_thread::sleep_for(1ms);
        }
        return std::nullopt;
    }

    std::unique_ptr<test::RunningProgram> process;
    std::uint16_t port = 0;
};

// A save lands while the folder cannot be reached: the read fails, is told,
// and is tried again until the folder can be read, no new save needed.
TEST_F(ReportServeRetry, AFolderUnreadableForAWhileIsReadOnceItCanBe) {
    // Root reads any folder; the server then runs without that power.
    std::vector<std::string> through;
    if (::geteuid() == 0) {
        if (!installed(kSetpriv)) GTEST_SKIP() << "root, and no setpriv to run the server without its powers";
        through = {kSetpriv, "--bounding-set=-dac_override,-dac_read_search"};
    }
    test::TempDir root;
    const std::string locked = root.path() + "zart/";
    const std::string data = locked + "adat/";
    std::filesystem::create_directories(data);
    test::writeDataFileBytes(data, test::bytesOf(test::twelveTeams()));
    ASSERT_NO_FATAL_FAILURE(serve(data, through));
    EXPECT_EQ(thirtiethTeam(port), http::status::not_found);

    const int folder = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    ASSERT_NO_FATAL_FAILURE(saveInto(folder, test::thirtyTeams()));
    ::close(folder);
    const bool failed = told("Permission denied; the last good output stays");
    EXPECT_EQ(thirtiethTeam(port), http::status::not_found);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    ASSERT_TRUE(failed) << process->err();

    const auto seen = untilThirtiethTeam(http::status::ok, 2s);
    EXPECT_TRUE(seen.has_value()) << "not served within 2 s of the folder becoming readable:\n" << process->err();
    EXPECT_TRUE(told("the output is current again")) << process->err();
    // Told once, however many times it was tried.
    const std::string err = process->err();
    EXPECT_EQ(err.find("the last good output stays"), err.rfind("the last good output stays")) << err;
}

// Started under a limit of 256 open files: 2,000 connections that never
// send a request keep neither a new client waiting nor the data file from
// being read after a save.
TEST_F(ReportServeRetry, TwoThousandIdleConnectionsUnderALimitOf256) {
    if (!installed(kPrlimit)) GTEST_SKIP() << "no prlimit";
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_max != RLIM_INFINITY && files.rlim_max < 2200) GTEST_SKIP() << "too few file descriptors allowed";
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < 2200) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    }
    test::TempDir data;
    test::writeDataFileBytes(data.path(), test::bytesOf(test::twelveTeams()));
    ASSERT_NO_FATAL_FAILURE(serve(data.path(), {kPrlimit, "--nofile=256:256"}));
    const std::string expected = HttpClient(port).get("/").body();

    boost::asio::io_context io;
    std::vector<boost::asio::ip::tcp::socket> idle;
    for (int k = 0; k < 2000; ++k) {
        idle.emplace_back(io);
        idle.back().connect({boost::asio::ip::make_address("127.0.0.1"), port});
    }
    for (int round = 0; round < 3; ++round) {
        HttpClient client(port);
        EXPECT_EQ(client.get("/").body(), expected) << round;
    }
    const int folder = ::open(data.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_NO_FATAL_FAILURE(saveInto(folder, test::thirtyTeams()));
    ::close(folder);
    EXPECT_TRUE(untilThirtiethTeam(http::status::ok, kPatience).has_value()) << process->err();
    EXPECT_EQ(process->err().find("the last good output stays"), std::string::npos) << process->err();
}

// Saves by rename, one after the other, each seen by a client polling the
// pages: the folder stays watched across every rename. That a finished save
// is taken without the quiet period is the loop's rule, held by its table
// (watch_loop_test.cpp); how soon it reaches the page is measured by
// bench_entry_save_seen_by_watch, not asserted here, where a loaded machine
// or a sanitizer decides the figure.
TEST_F(ReportServeRetry, EverySaveByRenameIsServed) {
    test::TempDir data;
    test::writeDataFileBytes(data.path(), test::bytesOf(test::twelveTeams()));
    ASSERT_NO_FATAL_FAILURE(serve(data.path()));
    const int folder = ::open(data.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    std::vector<double> times;
    for (int save = 0; save < 20; ++save) {
        const bool thirty = save % 2 == 0;
        ASSERT_NO_FATAL_FAILURE(saveInto(folder, thirty ? test::thirtyTeams() : test::twelveTeams()));
        const auto seen = untilThirtiethTeam(thirty ? http::status::ok : http::status::not_found, kPatience);
        ASSERT_TRUE(seen.has_value()) << save << "\n" << process->err();
        times.push_back(std::chrono::duration<double, std::milli>(*seen).count());
    }
    ::close(folder);
    std::sort(times.begin(), times.end());
    RecordProperty("median_ms_from_save_to_page", std::to_string(times[times.size() / 2]));
}

}  // namespace
}  // namespace zk::report
