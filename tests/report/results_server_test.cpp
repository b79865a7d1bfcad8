// The results server on loopback: each route's answer, HEAD, 304 on a tag
// the client has, 404 and 405, paths that try to reach further, a new site
// seen by the next request, oversized requests, idle connections closed and
// never in the way of a new client, and many clients at once.

#include "report/results_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/http_client.h"

namespace zk::report {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

std::shared_ptr<const ServedSite> site(const std::string& page) {
    auto s = std::make_shared<ServedSite>();
    s->pages.emplace("/", servedPage("text/html; charset=utf-8", "<p>" + page + "</p>"));
    s->pages.emplace("/board", servedPage("text/html; charset=utf-8", "<p>board " + page + "</p>"));
    s->pages.emplace("/csapat/1", servedPage("text/html; charset=utf-8", "<p>team 1</p>"));
    s->pages.emplace("/eredmeny.csv", servedPage("text/csv; charset=utf-8", "a,b\r\n"));
    s->made = std::chrono::system_clock::time_point(std::chrono::seconds(1798207357));  // 2026-12-25 14:02:37 UTC
    return s;
}

using Client = test::HttpClient;

class ResultsServerTest : public ::testing::Test {
protected:
    void serve(ServerLimits limits = {}) {
        server_ = std::make_unique<ResultsServer>("127.0.0.1", 0, limits);
        server_->publish(site("first"));
        server_->start();
    }
    std::unique_ptr<ResultsServer> server_;
};

TEST_F(ResultsServerTest, EachRouteWithItsTypeBodyAndTags) {
    serve();
    Client client(server_->port());
    const auto expected = site("first");
    for (const auto& [path, page] : expected->pages) {
        const auto response = client.ask(http::verb::get, path);
        EXPECT_EQ(response.result(), http::status::ok) << path;
        EXPECT_EQ(response[http::field::content_type], page.contentType) << path;
        EXPECT_EQ(response.body(), page.body) << path;
        EXPECT_EQ(response[http::field::etag], page.etag) << path;
        EXPECT_EQ(response[http::field::last_modified], "Fri, 25 Dec 2026 14:02:37 GMT") << path;
        EXPECT_EQ(response[http::field::content_length], std::to_string(page.body.size())) << path;
    }
    // A query string does not change the page.
    EXPECT_EQ(client.ask(http::verb::get, "/?t=1").body(), expected->pages.at("/").body);
}

TEST_F(ResultsServerTest, HeadGivesTheHeadersWithoutTheBody) {
    serve();
    Client client(server_->port());
    const auto expected = site("first");
    const auto& page = expected->pages.at("/board");
    const auto head = client.ask(http::verb::head, "/board");
    EXPECT_EQ(head.result(), http::status::ok);
    EXPECT_EQ(head[http::field::etag], page.etag);
    EXPECT_EQ(head[http::field::content_length], std::to_string(page.body.size()));
    EXPECT_EQ(head.body(), "");
    // The connection goes on: the next answer is whole.
    EXPECT_EQ(client.ask(http::verb::get, "/board").body(), page.body);
}

TEST_F(ResultsServerTest, AKnownTagGetsAShortNotModified) {
    serve();
    Client client(server_->port());
    const std::string etag = site("first")->pages.at("/").etag;
    for (const std::string& header : {etag, "W/" + etag, "\"other\", " + etag, std::string("*")}) {
        const auto response = client.ask(http::verb::get, "/", {{http::field::if_none_match, header}});
        EXPECT_EQ(response.result(), http::status::not_modified) << header;
        EXPECT_EQ(response.body(), "") << header;
        EXPECT_EQ(response[http::field::etag], etag) << header;
    }
    EXPECT_EQ(client.ask(http::verb::get, "/", {{http::field::if_none_match, "\"other\""}}).result(), http::status::ok);
}

TEST_F(ResultsServerTest, OtherPathsAre404AndOtherMethods405) {
    serve();
    Client client(server_->port());
    for (const std::string& path : std::vector<std::string>{"/index.html", "/csapat/2", "/csapat/", "/board/", "//", "/../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd",
          "/..%2f..%2fetc%2fpasswd", "/\\..\\..\\windows\\win.ini", "/csapat/1/../../../etc/passwd",
          "/" + std::string(4000, 'a'), "http://127.0.0.1/", "*"}) {
        const auto response = client.ask(http::verb::get, path);
        EXPECT_EQ(response.result(), http::status::not_found) << path.substr(0, 40);
        EXPECT_EQ(response.body().find("root"), std::string::npos) << path.substr(0, 40);
    }
    for (http::verb method : {http::verb::post, http::verb::put, http::verb::delete_, http::verb::options,
                              http::verb::patch, http::verb::trace}) {
        const auto response = client.ask(method, "/");
        EXPECT_EQ(response.result(), http::status::method_not_allowed) << http::to_string(method);
        EXPECT_EQ(response[http::field::allow], "GET, HEAD");
    }
}

TEST_F(ResultsServerTest, ANewSiteIsWhatTheNextRequestGets) {
    serve();
    Client client(server_->port());
    const std::string before(client.ask(http::verb::get, "/")[http::field::etag]);
    server_->publish(site("second"));
    const auto after = client.ask(http::verb::get, "/", {{http::field::if_none_match, before}});
    EXPECT_EQ(after.result(), http::status::ok);
    EXPECT_EQ(after.body(), "<p>second</p>");
    EXPECT_NE(after[http::field::etag], before);
}

TEST_F(ResultsServerTest, OversizedRequestsAreRefused) {
    serve();
    {
        Client client(server_->port());
        const std::string answer =
            client.raw("GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n");
        EXPECT_EQ(answer.rfind("HTTP/1.1 431", 0), 0u) << answer.substr(0, 60);
    }
    {
        Client client(server_->port());
        const std::string answer = client.raw("GET /" + std::string(20000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(answer.rfind("HTTP/1.1 431", 0), 0u) << answer.substr(0, 60);
    }
    {
        Client client(server_->port());
        const std::string answer =
            client.raw("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" + std::string(2000, 'a'));
        // Answered without its body being read, and the connection closed.
        EXPECT_EQ(answer.rfind("HTTP/1.1 405", 0), 0u) << answer.substr(0, 60);
    }
    {
        // A GET with a body: answered, then closed, the body never taken
        // for a next request.
        Client client(server_->port());
        const std::string answer = client.raw("GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 18\r\n\r\n" +
                                              std::string("GET /board HTTP/1.1\r\n\r\n"));
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer.substr(0, 60);
        EXPECT_EQ(answer.find("board"), std::string::npos);
    }
    {
        Client client(server_->port());
        const std::string answer = client.raw("NOT HTTP AT ALL\r\n\r\n");
        EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << answer.substr(0, 60);
    }
}

// The limit is on the request line and the headers together, the blank
// line that ends them included: 8 KiB is 8192 bytes. Requests of 8191 and
// 8192 bytes are served; one of 8292 bytes is refused.
//
// "GET / HTTP/1.1\r\n" (16) "Host: x\r\n" (9) "Connection: close\r\n" (19)
// "X-Long: " (8), the padding, "\r\n\r\n" (4): 56 bytes and the padding.
std::string requestOfSize(std::size_t bytes) {
    const std::string start = "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Long: ";
    return start + std::string(bytes - 56, 'a') + "\r\n\r\n";
}

struct SizeCase {
    std::size_t requestBytes;
    const char* status;
};

void expectAnswers(std::uint16_t port, const std::vector<SizeCase>& cases) {
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.requestBytes);
        const std::string request = requestOfSize(c.requestBytes);
        ASSERT_EQ(request.size(), c.requestBytes);
        test::HttpClient client(port);
        const std::string answer = client.raw(request);
        EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << answer.substr(0, 60);
    }
}

TEST_F(ResultsServerTest, TheHeaderLimitIsEightKibibytes) {
    ASSERT_EQ(ServerLimits{}.headerBytes, 8192u);
    serve();
    expectAnswers(server_->port(), {{8191, "200"}, {8192, "200"}, {8292, "431"}});
}

// To the byte: one byte over 8192 is refused.
TEST_F(ResultsServerTest, OneByteOverEightKibibytesIsRefused) {
    serve();
    expectAnswers(server_->port(), {{8192, "200"}, {8193, "431"}, {8194, "431"}});
}

// A request trickled in a byte at a time, each byte well within the idle
// time of the one before: the idle time bounds the whole request, not the
// pause between two bytes, so the server closes the connection before the
// request is complete and answers nothing.
TEST_F(ResultsServerTest, ARequestTrickledInIsCutOffAtTheIdleTime) {
    ServerLimits limits;
    limits.idle = std::chrono::milliseconds(300);
    serve(limits);
    // Sent whole, it is answered.
    const std::string request = "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Slow: " + std::string(300, 's') +
                                "\r\n\r\n";
    EXPECT_EQ(Client(server_->port()).raw(request).rfind("HTTP/1.1 200", 0), 0u);
    // A byte every 10 ms: the whole request would take more than 3 s, ten
    // times the idle time.
    // Timed from before the connection is made: the server counts its
    // idle time from when it takes the connection, which is no earlier.
    const auto begun = std::chrono::steady_clock::now();
    Client client(server_->port());
    std::size_t sent = 0;
    std::string answer;
    bool closed = false;
    while (sent < request.size()) {
        auto [came, gone] = client.takeWhatCame();
        answer += came;
        if (gone) {
            closed = true;
            break;
        }
        if (!client.writeByte(request[sent])) {
            closed = true;
            break;
        }
        ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto took = std::chrono::steady_clock::now() - begun;
    EXPECT_TRUE(closed) << "the whole request of " << request.size() << " bytes was taken in "
                        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_LT(sent, request.size());
    EXPECT_EQ(answer, "");
    // Not closed before the idle time was up.
    EXPECT_GE(took, limits.idle);
}

TEST_F(ResultsServerTest, AnIdleConnectionIsClosed) {
    ServerLimits limits;
    limits.idle = std::chrono::milliseconds(300);
    serve(limits);
    Client idle(server_->port());
    EXPECT_TRUE(idle.closedByServer());
    // Also after a request, while it waits for the next.
    Client once(server_->port());
    EXPECT_EQ(once.ask(http::verb::get, "/").result(), http::status::ok);
    EXPECT_TRUE(once.closedByServer());
}

TEST_F(ResultsServerTest, IdleConnectionsAtTheLimitMakeRoomForANewClient) {
    ServerLimits limits;
    limits.connections = 50;
    limits.idle = std::chrono::minutes(10);  // only making room can close them
    serve(limits);
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 200; ++i) idle.push_back(std::make_unique<Client>(server_->port()));
    for (int round = 0; round < 5; ++round) {
        Client client(server_->port());
        EXPECT_EQ(client.ask(http::verb::get, "/").body(), "<p>first</p>") << round;
    }
    // The connections closed to make room are gone once their last
    // handler has run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server_->openConnections() > 50u && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LE(server_->openConnections(), 50u);
}

TEST_F(ResultsServerTest, HundredClientsAtOnceEachWithAHundredRequests) {
    serve();
    const std::string expected = site("first")->pages.at("/").body;
    std::atomic<int> good{0}, bad{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 100; ++c) {
        clients.emplace_back([&] {
            try {
                Client client(server_->port());
                for (int r = 0; r < 100; ++r) {
                    const auto response = client.ask(http::verb::get, "/");
                    (response.result() == http::status::ok && response.body() == expected ? good : bad)++;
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

TEST(ResultsServer, AnAddressThatIsNoneIsRefused) {
    EXPECT_THROW(ResultsServer("not-an-address", 0), std::runtime_error);
    EXPECT_THROW(ResultsServer("192.0.2.1", 0), std::runtime_error);  // not this machine's
}

}  // namespace
}  // namespace zk::report
