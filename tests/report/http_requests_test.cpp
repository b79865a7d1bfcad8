// HTTP as the results server speaks it: first the routing alone, a parsed
// request to its answer with no socket, then one table of raw requests to
// a server on loopback, each with the status of its answer and whether the
// connection goes on (a next request answered on it) or ends after the
// answer (the answer read whole, then the end, never a reset).

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "report/http_answers.h"
#include "report/results_server.h"

namespace zk::report {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// Builds the same site at each call: a page's tag comes from its bytes, so a tag taken from one
// call holds for a server given the result of another. The literal bodies are what both tables
// compare against.
std::shared_ptr<const ServedSite> site() {
    auto s = std::make_shared<ServedSite>();
    s->pages.emplace("/", servedPage("text/html; charset=utf-8", "<p>results</p>"));
    s->pages.emplace("/board", servedPage("text/html; charset=utf-8", "<p>board</p>"));
    s->pages.emplace("/eredmeny.csv", servedPage("text/csv; charset=utf-8", "a;b\r\n"));
    s->made = std::chrono::system_clock::time_point(std::chrono::seconds(1798207357));  // 2026-12-25 14:02:37 UTC
    return s;
}

// The tag of "<p>results</p>" as the server makes it (FNV-1a, 64 bits).
std::string resultsTag() { return site()->pages.at("/").etag; }

// --- The routing, in memory ---------------------------------------------

struct RouteCase {
    std::string name;
    http::verb method;
    std::string target;
    unsigned version;
    // A list of pairs and no map, because order and repeated names matter: two Host lines or two
    // If-None-Match lines are cases of their own.
    std::vector<std::pair<std::string, std::string>> fields;
    int status;
    bool close;
    std::string body;
};

TEST(HttpRouting, EachRequestToItsAnswer) {
    const std::string tag = resultsTag();
    const std::vector<std::pair<std::string, std::string>> host = {{"Host", "x"}};
    // Puts Host ahead of the case's own fields, so a case that brings {"Host", "y"} ends up with
    // two Host lines. The argument is taken by value and changed in place.
    const auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
        more.insert(more.begin(), host.begin(), host.end());
        return more;
    };
    // The body cases show when the connection can be kept: a body of Content-Length 10 is dropped
    // and the next request found after it, while 1000000 bytes, a chunked body or one held back by
    // Expect: 100-continue end it after the answer. The tag in the list matches in spite of its
    // weak prefix W/ and the space before the comma.
    const RouteCase cases[] = {
        {"a page", http::verb::get, "/", 11, host, 200, false, "<p>results</p>"},
        {"a query does not change the page", http::verb::get, "/board?t=5", 11, host, 200, false, "<p>board</p>"},
        {"HEAD: no body", http::verb::head, "/board", 11, host, 200, false, ""},
        {"no such page", http::verb::get, "/csapat/9", 11, host, 404, false, "Not found\n"},
        {"HEAD of no such page", http::verb::head, "/x", 11, host, 404, false, ""},
        {"POST", http::verb::post, "/", 11, host, 405, false, "Method not allowed\n"},
        {"HTTP/1.1 without Host", http::verb::get, "/", 11, {}, 400, true, "Bad request\n"},
        {"two Host lines", http::verb::get, "/", 11, with({{"Host", "y"}}), 400, true, "Bad request\n"},
        {"HTTP/1.0 needs no Host, and ends", http::verb::get, "/", 10, {}, 200, true, "<p>results</p>"},
        {"HTTP/1.0 that keeps the connection", http::verb::get, "/", 10, {{"Connection", "keep-alive"}}, 200, false,
         "<p>results</p>"},
        {"Connection: close", http::verb::get, "/", 11, with({{"Connection", "close"}}), 200, true,
         "<p>results</p>"},
        {"the tag the client has", http::verb::get, "/", 11, with({{"If-None-Match", tag}}), 304, false, ""},
        {"the tag in a list", http::verb::get, "/", 11, with({{"If-None-Match", "\"a\", W/" + tag + " , \"b\""}}), 304,
         false, ""},
        {"the tag in the second of two lines", http::verb::get, "/", 11,
         with({{"If-None-Match", "\"a\""}, {"If-None-Match", tag}}), 304, false, ""},
        {"any tag", http::verb::get, "/", 11, with({{"If-None-Match", "*"}}), 304, false, ""},
        {"other tags only", http::verb::get, "/", 11, with({{"If-None-Match", "\"a\""}, {"If-None-Match", "\"b\""}}),
         200, false, "<p>results</p>"},
        {"a coding not chunked: no end of the body", http::verb::get, "/", 11, with({{"Transfer-Encoding", "gzip"}}),
         400, true, "Bad request\n"},
        {"a coding before chunked", http::verb::get, "/", 11, with({{"Transfer-Encoding", "gzip, chunked"}}), 501,
         true, "Not implemented\n"},
        {"a coding on a line of its own", http::verb::get, "/", 11,
         with({{"Transfer-Encoding", "gzip"}, {"Transfer-Encoding", "chunked"}}), 501, true, "Not implemented\n"},
        {"chunked: answered, then the connection ends", http::verb::get, "/", 11,
         with({{"Transfer-Encoding", "chunked"}}), 200, true, "<p>results</p>"},
        {"a short body: dropped, the connection goes on", http::verb::get, "/", 11,
         with({{"Content-Length", "10"}}), 200, false, "<p>results</p>"},
        {"a long body: the connection ends", http::verb::get, "/", 11, with({{"Content-Length", "1000000"}}), 200,
         true, "<p>results</p>"},
        {"a body the client may never send", http::verb::get, "/", 11,
         with({{"Content-Length", "10"}, {"Expect", "100-continue"}}), 200, true, "<p>results</p>"},
    };
    const auto prepared = prepareSite(site());
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        RequestHead request{c.method, c.target, c.version};
        // insert adds a line beside one of the same name, where set would replace it and the
        // repeated Host, If-None-Match and Transfer-Encoding lines would shrink to one.
        for (const auto& [name, value] : c.fields) request.insert(name, value);
        const Reply reply = route(*prepared, request);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.close, c.close);
        EXPECT_EQ(reply.body, c.body);
        const std::string bytes = replyBytes(reply, "Fri, 25 Dec 2026 14:02:40 GMT");
        EXPECT_EQ(bytes.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u) << bytes;
        EXPECT_NE(bytes.find("\r\nDate: Fri, 25 Dec 2026 14:02:40 GMT\r\n"), std::string::npos) << bytes;
        // Compares presence with the flag, so a Connection: close line that should not be there
        // fails as well as one left out.
        EXPECT_EQ(bytes.find("\r\nConnection: close\r\n") != std::string::npos, c.close) << bytes;
        // Other statuses may have a target with no page, such as /csapat/9, for which pages.at
        // would throw.
        if (c.status == 200 || c.status == 304) {
            // The query is cut before the lookup: /board?t=5 gives /board; without a '?' find
            // gives npos and substr keeps the whole target.
            EXPECT_NE(bytes.find("\r\nETag: " + prepared->pages.at(c.target.substr(0, c.target.find('?'))).page->etag +
                                 "\r\n"),
                      std::string::npos);
            EXPECT_NE(bytes.find("\r\nLast-Modified: Fri, 25 Dec 2026 14:02:37 GMT\r\n"), std::string::npos);
        }
    }
}

TEST(HttpRouting, AnswersKeepThePagesLengthAndTheirHeadEndsOnce) {
    const auto prepared = prepareSite(site());
    RequestHead request{http::verb::head, "/eredmeny.csv", 11};
    request.insert("Host", "x");
    const std::string bytes = replyBytes(route(*prepared, request), "Fri, 25 Dec 2026 14:02:40 GMT");
    // Comparing the whole string also proves that a HEAD answer stops at the blank line, with the
    // page's Content-Length of 5 though no body follows.
    EXPECT_EQ(bytes,
              "HTTP/1.1 200 OK\r\nServer: zerkam15-report\r\nContent-Type: text/csv; charset=utf-8\r\n"
              "Content-Length: 5\r\nETag: " +
                  site()->pages.at("/eredmeny.csv").etag +
                  "\r\nLast-Modified: Fri, 25 Dec 2026 14:02:37 GMT\r\nCache-Control: no-cache\r\n"
                  "X-Content-Type-Options: nosniff\r\nDate: Fri, 25 Dec 2026 14:02:40 GMT\r\n\r\n");
}

// --- Raw requests to a server -------------------------------------------

// One connection to the server, every wait bounded.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port) : stream_(io_) {
        stream_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    }

    void send(const std::string& bytes) {
        // tcp_stream applies its deadline to asynchronous operations alone, hence the async_write
        // here, driven to its end by runUntil; each operation sets a fresh deadline.
        stream_.expires_after(20s);
        bool done = false;
        beast::error_code error;
        asio::async_write(stream_, asio::buffer(bytes), [&](beast::error_code e, std::size_t) {
            error = e;
            done = true;
        });
        // The handler holds references to done and error, and the write uses the memory of bytes,
        // so the function may not return before the handler has run.
        runUntil(done);
        if (error) throw beast::system_error(error);
    }

    // The next answer, read whole; none when the connection ended first.
    std::optional<http::response<http::string_body>> answer(bool head = false) {
        http::response_parser<http::string_body> parser;
        // The answer to HEAD names a length but has no body; without skip the parser would wait
        // for bytes that never come.
        parser.skip(head);
        parser.body_limit(16 * 1024 * 1024);
        stream_.expires_after(20s);
        bool done = false;
        beast::error_code error;
        // The read may take in more than one answer; what lies past the end stays in buffer_ for
        // the next call.
        http::async_read(stream_, buffer_, parser, [&](beast::error_code e, std::size_t) {
            error = e;
            done = true;
        });
        runUntil(done);
        if (error) return std::nullopt;
        return parser.release();
    }

    // How the connection went on after the last answer: "end" (closed, as
    // it should be, nothing more sent), "reset", "more" (bytes came) or
    // "open" (nothing within the wait).
    std::string ending() {
        // Bytes read along with the last answer are no longer in the socket, so the read below
        // would miss them.
        if (buffer_.size() > 0) return "more";
        stream_.expires_after(10s);
        char byte = 0;
        bool done = false;
        beast::error_code error;
        std::size_t got = 0;
        stream_.async_read_some(asio::buffer(&byte, 1), [&](beast::error_code e, std::size_t n) {
            error = e;
            got = n;
            done = true;
        });
        runUntil(done);
        if (got > 0) return "more";
        if (error == asio::error::eof) return "end";
        // TCP commonly sends a reset instead of an orderly end when a socket is closed with
        // received bytes unread, and the client may then lose the answer; the cases with a body
        // left unread would show it here.
        if (error == asio::error::connection_reset) return "reset";
        if (error == beast::error::timeout) return "open";
        return error.message();
    }

private:
    // Runs handlers one at a time until the operation's own sets done, which is read through the
    // reference on each pass. restart is needed since a context that ran out of work stays
    // stopped, and run_one would then return 0 at once; that 0 also ends the loop when nothing is
    // left to run.
    void runUntil(const bool& done) {
        io_.restart();
        while (!done && io_.run_one() > 0) {
        }
    }

    asio::io_context io_;
    // Built on io_, so it must stay declared after it: members are made in this order and
    // destroyed in reverse.
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
};

struct RawCase {
    std::string name;
    std::string bytes;  // sent at once, before anything is read
    int status;
    bool goesOn;        // a next request on the connection is answered
    std::string body = "<p>results</p>";
    // Written as "Name: value" with one space, which the check takes apart; empty means no check.
    std::string header = "";  // a header line the answer has
};

class HttpRequests : public ::testing::Test {
protected:
    void SetUp() override {
        ServerLimits limits;
        // Twice the 10 s that ending() waits, so that a connection left open reads as "open" there
        // and an idle limit cannot pass for the expected "end".
        limits.idle = 20s;
        server_ = std::make_unique<ResultsServer>("127.0.0.1", 0, limits);
        server_->publish(site());
        server_->start();
    }
    std::unique_ptr<ResultsServer> server_;
};

TEST_F(HttpRequests, EachRawRequestGetsItsAnswerAndTheConnectionItsEnd) {
    const std::string host = "Host: 127.0.0.1\r\n";
    // Left without the blank line that ends a head, so a case can add fields; each case closes the
    // head itself.
    const std::string get = "GET / HTTP/1.1\r\n" + host;
    const std::string tag = resultsTag();
    // What a body would be read as were it taken for the next request.
    const std::string smuggled = "GET /board HTTP/1.1\r\n" + host + "\r\n";
    // Covers what the routing table cannot: heads that fail before routing (no HTTP at all, 20000
    // bytes in one field) and bytes that follow a head. The unknown BREW gets 501 where the known
    // POST gets 405, and both keep the connection. In the gzip case a request follows a head whose
    // body has no known end; were it answered, ending() would say "more".
    const RawCase cases[] = {
        {"a page", get + "\r\n", 200, true},
        {"HTTP/1.1 without Host", "GET / HTTP/1.1\r\n\r\n", 400, false, "Bad request\n"},
        {"two Host lines", get + host + "\r\n", 400, false, "Bad request\n"},
        {"HTTP/1.0 without Host, which ends it", "GET / HTTP/1.0\r\n\r\n", 200, false},
        {"HTTP/1.0 that keeps the connection", "GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", 200, true,
         "<p>results</p>", "Connection: keep-alive"},
        {"Connection: close", get + "Connection: close\r\n\r\n", 200, false, "<p>results</p>", "Connection: close"},
        {"Transfer-Encoding: gzip with a request after it", get + "Transfer-Encoding: gzip\r\n\r\n" + smuggled, 400,
         false, "Bad request\n"},
        {"Transfer-Encoding: gzip, chunked", get + "Transfer-Encoding: gzip, chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         501, false, "Not implemented\n"},
        {"Transfer-Encoding and Content-Length", get + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\nhello",
         400, false, "Bad request\n"},
        {"a chunked body that holds a request", get + "Transfer-Encoding: chunked\r\n\r\n" + "1c\r\n" + smuggled +
                                                    "\r\n0\r\n\r\n",
         200, false},
        {"a body that holds a request, dropped",
         get + "Content-Length: " + std::to_string(smuggled.size()) + "\r\n\r\n" + smuggled, 200, true},
        {"a body too long to drop, answered before the end",
         get + "Content-Length: 600000\r\n\r\n" + std::string(600000, 'x'), 200, false},
        {"the tag in the second If-None-Match", get + "If-None-Match: \"a\"\r\nIf-None-Match: " + tag + "\r\n\r\n",
         304, true, ""},
        {"the tag in a list", get + "If-None-Match: \"a\", " + tag + "\r\n\r\n", 304, true, ""},
        {"other tags only", get + "If-None-Match: \"a\"\r\nIf-None-Match: \"b\"\r\n\r\n", 200, true},
        {"POST with its body", "POST / HTTP/1.1\r\n" + host + "Content-Length: 4\r\n\r\nabcd", 405, true,
         "Method not allowed\n", "Allow: GET, HEAD"},
        {"a method nobody knows", "BREW / HTTP/1.1\r\n" + host + "\r\n", 501, true, "Not implemented\n"},
        {"no HTTP at all", "NOT HTTP AT ALL\r\n\r\n", 400, false, "Bad request\n"},
        {"a head too large", get + "X-Long: " + std::string(20000, 'a') + "\r\n\r\n", 431, false,
         "Request too large\n"},
        {"two requests in one write", get + "\r\n" + get + "\r\n", 200, true},
    };
    for (const RawCase& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(server_->port());
        connection.send(c.bytes);
        const auto answer = connection.answer();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(static_cast<int>(answer->result_int()), c.status);
        EXPECT_EQ(answer->body(), c.body);
        EXPECT_FALSE((*answer)[http::field::date].empty());
        if (!c.header.empty()) {
            const std::string name = c.header.substr(0, c.header.find(':'));
            // For "Allow: GET, HEAD" the name has 5 characters and the value starts at 5 + 2 = 7,
            // past the colon and the space.
            EXPECT_EQ((*answer)[name], c.header.substr(name.size() + 2));
        }
        // Picked by name, so the text must match the table's. The second answer has to be read
        // here, or the step below would take it for the answer to /board.
        if (c.name == "two requests in one write") {
            const auto second = connection.answer();
            ASSERT_TRUE(second.has_value());
            EXPECT_EQ(second->body(), "<p>results</p>");
        }
        if (c.goesOn) {
            // Another page than the first, so a body left over from "/" cannot pass for this
            // answer.
            connection.send("GET /board HTTP/1.1\r\n" + host + "\r\n");
            const auto next = connection.answer();
            ASSERT_TRUE(next.has_value()) << "the connection did not go on";
            EXPECT_EQ(next->body(), "<p>board</p>");
        } else {
            EXPECT_EQ(connection.ending(), "end");
        }
    }
}

}  // namespace
}  // namespace zk::report
