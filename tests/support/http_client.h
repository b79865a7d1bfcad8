#pragma once
// A plain HTTP/1.1 client for the tests of the results server: one
// connection, requests one after the other on it, or raw bytes written and
// everything read back until the server closes.
//
// Every exchange has a deadline (ten seconds unless told, scaled by the
// factor of support/test_time.h): a server that does not answer or does not
// close fails the test that waited for it with std::runtime_error, instead
// of keeping the whole run waiting.

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "support/test_time.h"

namespace zk::test {

class HttpClient {
public:
    using Response = boost::beast::http::response<boost::beast::http::string_body>;
    using Millis = std::chrono::milliseconds;

    explicit HttpClient(std::uint16_t port, Millis deadline = scaled(std::chrono::seconds(10)))
        : socket_(io_), deadline_(deadline) {
        const boost::asio::ip::tcp::endpoint server(boost::asio::ip::make_address("127.0.0.1"), port);
        boost::beast::error_code error;
        socket_.async_connect(server, [&](boost::beast::error_code e) { error = e; });
        finish("connecting");
        if (error) throw boost::beast::system_error(error);
    }

    Response ask(boost::beast::http::verb method, const std::string& target,
                 const std::vector<std::pair<boost::beast::http::field, std::string>>& fields = {}) {
        namespace http = boost::beast::http;
        http::request<http::empty_body> request{method, target, 11};
        request.set(http::field::host, "127.0.0.1");
        for (const auto& [field, value] : fields) request.set(field, value);
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        parser.skip(method == http::verb::head);
        boost::beast::error_code error;
        http::async_write(socket_, request, [&](boost::beast::error_code e, std::size_t) {
            error = e;
            if (!e) http::async_read(socket_, buffer_, parser, [&](boost::beast::error_code e2, std::size_t) { error = e2; });
        });
        finish("waiting for the answer to " + target);
        if (error) throw boost::beast::system_error(error);
        return parser.release();
    }

    Response get(const std::string& target) { return ask(boost::beast::http::verb::get, target); }

    // The raw bytes written, then what comes back until the server closes.
    std::string raw(const std::string& bytes) {
        boost::beast::error_code ignored;
        boost::asio::async_write(socket_, boost::asio::buffer(bytes),
                                 [&](boost::beast::error_code e, std::size_t) { ignored = e; });
        finish("writing the request");
        std::string answer;
        readUntilClosed(answer);
        finish("waiting for the server to close");
        return answer;
    }

    // Writes one byte now; false when the server has closed (or reset) the
    // connection. For a request trickled in.
    bool writeByte(char byte) {
        boost::beast::error_code error;
        boost::asio::async_write(socket_, boost::asio::buffer(&byte, 1),
                                 [&](boost::beast::error_code e, std::size_t) { error = e; });
        finish("writing a byte");
        return !error;
    }

    // The bytes that have come back without waiting, and whether the server
    // has closed: nothing blocks.
    std::pair<std::string, bool> takeWhatCame() {
        std::string answer;
        boost::beast::error_code error;
        socket_.non_blocking(true, error);
        for (;;) {
            const std::size_t n = socket_.read_some(boost::asio::buffer(chunk_), error);
            if (error == boost::asio::error::would_block) break;
            if (error) {
                socket_.non_blocking(false, error);
                return {answer, true};
            }
            answer.append(chunk_, n);
        }
        socket_.non_blocking(false, error);
        return {answer, false};
    }

    // True once the server has closed the connection (waiting for it up to
    // the deadline).
    bool closedByServer() {
        boost::beast::error_code error;
        char byte;
        socket_.async_read_some(boost::asio::buffer(&byte, 1),
                                [&](boost::beast::error_code e, std::size_t) { error = e; });
        finish("waiting for the server to close");
        return error == boost::asio::error::eof || error == boost::asio::error::connection_reset;
    }

private:
    void readUntilClosed(std::string& answer) {
        socket_.async_read_some(boost::asio::buffer(chunk_), [this, &answer](boost::beast::error_code e, std::size_t n) {
            if (e) return;
            answer.append(chunk_, n);
            readUntilClosed(answer);
        });
    }

    // Runs the operations started until they are done; at the deadline the
    // connection is closed and the test fails.
    void finish(const std::string& what) {
        io_.restart();
        io_.run_for(deadline_);
        if (io_.stopped()) return;
        boost::beast::error_code ignored;
        socket_.close(ignored);
        io_.restart();
        io_.run();  // the cancelled handlers
        throw std::runtime_error("HTTP client: no end of " + what + " within " + secondsText(deadline_));
    }

    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    boost::beast::flat_buffer buffer_;
    Millis deadline_;
    char chunk_[4096];
};

}  // namespace zk::test
