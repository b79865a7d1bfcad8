// zerkam15-report --serve, the real program on loopback: every route the
// same bytes as the report of its format (the results without the team
// sheets, each team with its way back, every page with the state it
// follows; the CSV the file output itself), HEAD, 304 on a tag the
// client has, 404 and 405, paths that try to reach further, a save seen by
// the next request, many clients at once, a thousand idle connections that
// do not keep a new client from being served, --output beside it, an
// address that cannot be served, and SIGTERM.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <thread>

#include <boost/asio/ip/tcp.hpp>

#include "report/served_site.h"
#include "report/team_lookup.h"
#include "support/sample_competitions.h"
#include "text/cp852.h"
#include "support/http_client.h"
#include "report/report_fixtures.h"
#include "support/test_time.h"

namespace zk::report {
namespace {

using namespace std::chrono_literals;
namespace http = boost::beast::http;
using test::HttpClient;

// Scaled by ZK_TEST_TIME_FACTOR (support/test_time.h).
const std::chrono::milliseconds kPatience = test::scaled(20s);

// Pages that say when they were made say the same time in both runs.
class FixedSourceDate : public ::testing::Environment {
public:
    void SetUp() override { setenv("SOURCE_DATE_EPOCH", "1798207357", 1); }
};
const auto* const kFixedDate = ::testing::AddGlobalTestEnvironment(new FixedSourceDate);

void writeCompetition(const std::string& dir, const test::SampleCompetition& competition) {
    test::writeDataFileBytes(dir, test::bytesOf(competition));
}

// Replaced as a save replaces it: a whole new file renamed over the old.
void saveCompetition(const std::string& dir, const test::SampleCompetition& competition) {
    test::TempDir beside;
    test::writeDataFileBytes(beside.path(), test::bytesOf(competition));
    std::filesystem::rename(beside.path() + "15korvex.dat", dir + "15korvex.dat");
}

// What one run of the report prints for the folder's data file.
std::string reportOf(std::vector<std::string> args, const std::string& dir) {
    args.push_back(dir);
    const test::ProgramRun run = test::runBinary(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

class ReportServe : public ::testing::Test {
protected:
    // Starts the program on a port the system picks and learns the port
    // from what it tells on standard error.
    // Started through the words of `through` (prlimit) when given.
    void serve(const test::SampleCompetition& competition, std::vector<std::string> options = {},
               const std::vector<std::string>& through = {}) {
        writeCompetition(data.path(), competition);
        std::vector<std::string> args = through;
        if (!args.empty()) args.push_back("--");
        const std::vector<std::string> report = test::commandLine(test::builtProgram("zerkam15-report"));
        args.insert(args.end(), report.begin(), report.end());
        for (const char* arg : {"--serve", "127.0.0.1:0"}) args.push_back(arg);
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(data.path());
        const std::string command = args.front();
        args.erase(args.begin());
        program = std::make_unique<test::RunningProgram>(command, args);
        const std::regex serving("serving http://127\\.0\\.0\\.1:([0-9]+)/");
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            std::smatch match;
            const std::string err = program->err();
            if (std::regex_search(err, match, serving)) {
                port = static_cast<std::uint16_t>(std::stoi(match[1]));
                return;
            }
            ASSERT_FALSE(program->waitForExit(10ms)) << "ended: " << err;
        }
        FAIL() << "never said where it serves:\n" << program->err();
    }

    test::TempDir data;
    std::unique_ptr<test::RunningProgram> program;
    std::uint16_t port = 0;
};

// A served page with the state it was made with left out ("data-allapot"),
// which is new with every build of the site.
std::string withoutState(std::string page) {
    const std::string mark = " data-allapot=\"";
    const std::size_t at = page.find(mark);
    if (at == std::string::npos) return page;
    const std::size_t end = page.find('"', at + mark.size());
    return page.erase(at + mark.size(), end - at - mark.size());
}

// The page a route serves as the report makes it for the folder's data
// file, served on loopback at port, without its state: the results page
// leaves the sheets to the teams' pages, a team's page leads back to it;
// both follow the data, and the board says how to serve the room.
std::string servedReport(const std::string& dir, const std::string& path, int port) {
    const auto competition = test::loadFrom(dir);
    ReportPage page;
    page.format = OutputFormat::Html;
    page.refreshSeconds = WatchRefreshSeconds;
    page.liveState = "";
    page.served = ServedAt{{}, {}, port};
    if (path == "/") page.sheetsApart = true;
    if (path == "/board") page.format = boardFormat()->format;
    if (path.rfind("/csapat/", 0) == 0) {
        page.teams = {std::stoi(path.substr(8))};
        page.backLink = "/";
        page.served.reset();
    }
    return withoutState(writeReport(*competition, page));
}

TEST_F(ReportServe, EveryRouteIsTheFileOutputOfItsFormat) {
    const test::SampleCompetition sample = test::thirtyTeams();
    ASSERT_NO_FATAL_FAILURE(serve(sample));
    struct Route {
        std::string path;
        std::vector<std::string> options;
        std::string type;
    };
    std::vector<Route> routes = {
        {"/", {"--format", "html", "--refresh", "10"}, "text/html; charset=utf-8"},
        {"/eredmeny.csv", {"--format", "csv"}, "text/csv; charset=utf-8"},
    };
    if (const ReportFormat* board = boardFormat()) {
        routes.push_back({"/board", {"--format", std::string(board->name), "--refresh", "10"}, "text/html; charset=utf-8"});
    }
    // Team N is the Nth in name order, the page of --team "#N".
    const auto competition = test::loadFrom(data.path());
    ASSERT_GE(competition->teamCount, 20);
    for (int team = 1; team <= competition->teamCount; ++team) {
        routes.push_back({"/csapat/" + std::to_string(team),
                          {"--format", "html", "--refresh", "10", "--team", "#" + std::to_string(team)},
                          "text/html; charset=utf-8"});
    }
    HttpClient client(port);
    for (const Route& route : routes) {
        SCOPED_TRACE(route.path);
        const auto response = client.get(route.path);
        EXPECT_EQ(response.result(), http::status::ok);
        EXPECT_EQ(response[http::field::content_type], route.type);
        if (route.path == "/eredmeny.csv") {
            EXPECT_EQ(response.body(), reportOf(route.options, data.path()));
        } else {
            EXPECT_EQ(withoutState(response.body()), servedReport(data.path(), route.path, port));
        }
        EXPECT_FALSE(response[http::field::etag].empty());
        EXPECT_FALSE(response[http::field::last_modified].empty());

        const auto head = client.ask(http::verb::head, route.path);
        EXPECT_EQ(head.result(), http::status::ok);
        EXPECT_EQ(head[http::field::content_length], std::to_string(response.body().size()));
        EXPECT_EQ(head[http::field::etag], response[http::field::etag]);
        EXPECT_EQ(head.body(), "");

        const std::string etag(response[http::field::etag]);
        const auto again = client.ask(http::verb::get, route.path, {{http::field::if_none_match, etag}});
        EXPECT_EQ(again.result(), http::status::not_modified);
        EXPECT_EQ(again.body(), "");
    }
    // Only the teams there are.
    for (const std::string& path : {std::string("/csapat/0"), "/csapat/" + std::to_string(competition->teamCount + 1),
                                    std::string("/csapat/01"), std::string("/csapat/-1"), std::string("/csapat")}) {
        EXPECT_EQ(client.get(path).result(), http::status::not_found) << path;
    }
    EXPECT_TRUE(program->err().find("only this computer can open the pages") != std::string::npos) << program->err();
}

TEST_F(ReportServe, NothingElseIsReachableAndNothingIsWritten) {
    ASSERT_NO_FATAL_FAILURE(serve(test::twelveTeams()));
    HttpClient client(port);
    for (const std::string& path :
         std::vector<std::string>{"/15korvex.dat", "/../15korvex.dat", "/%2e%2e/15korvex.dat", "/./", "/index.html",
                                  "/%2F", "/csapat/1/../../15korvex.dat", "/..\\15korvex.dat", "/eredmeny.csv/",
                                  "/board/../eredmeny.csv", "/%00", "/" + std::string(6000, 'x'), "/etc/passwd"}) {
        const auto response = client.get(path);
        EXPECT_EQ(response.result(), http::status::not_found) << path.substr(0, 40);
        EXPECT_EQ(response.body(), "Not found\n") << path.substr(0, 40);
    }
    for (http::verb method : {http::verb::post, http::verb::put, http::verb::delete_, http::verb::patch}) {
        const auto response = client.ask(method, "/");
        EXPECT_EQ(response.result(), http::status::method_not_allowed) << http::to_string(method);
    }
    // A path longer than the request may be.
    HttpClient longOne(port);
    EXPECT_EQ(longOne.raw("GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 431", 0), 0u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"15korvex.dat"});
}

TEST_F(ReportServe, ASaveIsWhatTheNextRequestsGet) {
    ASSERT_NO_FATAL_FAILURE(serve(test::twelveTeams(), {"--output", data.path() + "eredmeny.html", "--format", "html"}));
    HttpClient client(port);
    const std::string before = client.get("/").body();
    const std::string beforeCsv = client.get("/eredmeny.csv").body();
    saveCompetition(data.path(), test::thirtyTeams());
    const std::string after = reportOf({"--format", "html", "--refresh", "10"}, data.path());
    const std::string afterServed = servedReport(data.path(), "/", port);
    ASSERT_NE(afterServed, withoutState(before));
    // Polled until it comes; every answer meanwhile is the old page or the
    // new one, never anything else.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::string seen = before;
    while (withoutState(seen) != afterServed && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        seen = client.get("/").body();
        ASSERT_TRUE(seen == before || withoutState(seen) == afterServed);
    }
    EXPECT_EQ(withoutState(seen), afterServed) << program->err();
    EXPECT_NE(client.get("/eredmeny.csv").body(), beforeCsv);
    EXPECT_EQ(client.get("/csapat/30").result(), http::status::ok);
    // The output beside the pages follows too.
    while (test::fileContents(data.path() + "eredmeny.html") != after && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(test::fileContents(data.path() + "eredmeny.html"), after);
    // A data file cut short keeps the last good pages.
    test::writeDataFileBytes(data.path(), std::vector<std::uint8_t>(700, 0));
    const auto told = std::chrono::steady_clock::now() + kPatience;
    while (program->err().find("the last good output stays") == std::string::npos &&
           std::chrono::steady_clock::now() < told) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_NE(program->err().find("the last good output stays"), std::string::npos) << program->err();
    EXPECT_EQ(client.get("/").body(), seen);
    program->signal(SIGTERM);
    EXPECT_EQ(program->waitForExit(kPatience), 0);
}

TEST_F(ReportServe, AHundredClientsAtOnceEachWithAHundredRequests) {
    ASSERT_NO_FATAL_FAILURE(serve(test::thirtyTeams()));
    const std::string expected = HttpClient(port).get("/").body();
    std::atomic<int> good{0}, bad{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 100; ++c) {
        clients.emplace_back([&, c] {
            const std::string path = c % 2 == 0 ? "/" : "/csapat/" + std::to_string(1 + c % 30);
            try {
                HttpClient client(port);
                for (int r = 0; r < 100; ++r) {
                    const auto response = client.get(path);
                    const bool right = response.result() == http::status::ok &&
                                       (c % 2 != 0 || response.body() == expected) && !response.body().empty();
                    (right ? good : bad)++;
                }
            } catch (const std::exception&) {
                ++bad;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(good, 100 * 100);
    EXPECT_EQ(bad, 0);
}

// The sockets the program holds now (listening, connected), from
// /proc/PID/fd; nothing when the system has no /proc.
std::size_t socketsHeldBy(int pid) {
    std::size_t sockets = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code unreadable;
        const auto target = std::filesystem::read_symlink(entry.path(), unreadable);
        if (!unreadable && target.string().starts_with("socket:")) ++sockets;
    }
    return sockets;
}

// A thousand connections that never send a request, four times the
// program's limit of 256 open connections: the server closes the oldest of
// them to make room, holds no more than its limit, and a new client is
// served. Without a limit the server would hold all thousand (for the five
// seconds of its idle time) and run out of descriptors where fewer are
// allowed.
TEST_F(ReportServe, AThousandIdleConnectionsDoNotKeepANewClientFromBeingServed) {
    // The server under a limit of 256 open files: its connections follow
    // the limit, so that it holds at most that many sockets.
    constexpr std::size_t kProgramLimit = 256;
    constexpr int kIdle = 1000;
    if (!std::filesystem::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no prlimit";
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_max != RLIM_INFINITY && files.rlim_max < 1200) GTEST_SKIP() << "too few file descriptors allowed";
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < 1200) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    }
    ASSERT_NO_FATAL_FAILURE(serve(test::twelveTeams(), {}, {"/usr/bin/prlimit", "--nofile=256:256"}));
    const bool seesDescriptors = std::filesystem::exists("/proc/" + std::to_string(program->pid()) + "/fd");
    const std::size_t socketsBefore = seesDescriptors ? socketsHeldBy(program->pid()) : 0;  // the listening one
    const std::string expected = HttpClient(port).get("/").body();
    boost::asio::io_context io;
    std::vector<boost::asio::ip::tcp::socket> idle;
    for (int k = 0; k < kIdle; ++k) {
        idle.emplace_back(io);
        idle.back().connect({boost::asio::ip::make_address("127.0.0.1"), port});
    }
    for (int round = 0; round < 5; ++round) {
        HttpClient client(port);
        EXPECT_EQ(client.get("/").body(), expected) << round;
    }
    // The new clients were taken after every idle connection (in the
    // order they came), so each of those has been taken and most closed:
    // the server holds at most its limit. The closing runs on the
    // connections' own threads; a short wait lets it end, far shorter
    // than the idle time that would close them all without a limit.
    if (seesDescriptors) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        std::size_t held = socketsHeldBy(program->pid());
        while (held > socketsBefore + kProgramLimit && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
            held = socketsHeldBy(program->pid());
        }
        EXPECT_LE(held, socketsBefore + kProgramLimit) << "sockets held with " << kIdle << " idle connections";
    }
    // And the connections it closed are seen closed here (at once, over
    // loopback): all but the limit's worth.
    std::size_t closed = 0;
    for (auto& socket : idle) {
        socket.non_blocking(true);
        char byte = 0;
        boost::system::error_code error;
        socket.read_some(boost::asio::buffer(&byte, 1), error);
        if (error == boost::asio::error::eof || error == boost::asio::error::connection_reset) ++closed;
    }
    EXPECT_GE(closed + kProgramLimit, static_cast<std::size_t>(kIdle));
}

TEST_F(ReportServe, AnAddressThatCannotBeServedEndsItWithCode1) {
    test::TempDir dir;
    writeCompetition(dir.path(), test::oneTeam());
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor taken(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const std::string busy = "127.0.0.1:" + std::to_string(taken.local_endpoint().port());
    for (const std::string& address : {busy, std::string("192.0.2.1:8080"), std::string("nowhere:8080")}) {
        const test::ProgramRun run = test::runBinary({"--serve", address, dir.path()});
        EXPECT_EQ(run.exitCode, 1) << address;
        EXPECT_EQ(run.err.rfind("zerkam15-report: cannot serve on ", 0), 0u) << run.err;
    }
    // A data file that is not there: the message of a report, at once.
    test::TempDir empty;
    const test::ProgramRun missing = test::runBinary({"--serve", "127.0.0.1:0", empty.path()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot open the data file"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace zk::report
