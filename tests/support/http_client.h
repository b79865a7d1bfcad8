#pragma once
// A plain HTTP/1.1 client for the tests of the results server: one
// connection, requests one after the other on it, or raw bytes written and
// everything read back until the server closes.

#include <string>
#include <utility>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace zk::test {

class HttpClient {
public:
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    explicit HttpClient(std::uint16_t port) : socket_(io_) {
        socket_.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    }

    Response ask(boost::beast::http::verb method, const std::string& target,
                 const std::vector<std::pair<boost::beast::http::field, std::string>>& fields = {}) {
        namespace http = boost::beast::http;
        http::request<http::empty_body> request{method, target, 11};
        request.set(http::field::host, "127.0.0.1");
        for (const auto& [field, value] : fields) request.set(field, value);
        http::write(socket_, request);
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        parser.skip(method == http::verb::head);
        http::read(socket_, buffer_, parser);
        return parser.release();
    }

    Response get(const std::string& target) { return ask(boost::beast::http::verb::get, target); }

    // The raw bytes written, then what comes back until the server closes.
    std::string raw(const std::string& bytes) {
        boost::asio::write(socket_, boost::asio::buffer(bytes));
        std::string answer;
        boost::beast::error_code error;
        char chunk[4096];
        for (;;) {
            const std::size_t n = socket_.read_some(boost::asio::buffer(chunk), error);
            if (error) break;
            answer.append(chunk, n);
        }
        return answer;
    }

    // True once the server has closed the connection.
    bool closedByServer() {
        boost::beast::error_code error;
        char byte;
        socket_.read_some(boost::asio::buffer(&byte, 1), error);
        return error == boost::asio::error::eof || error == boost::asio::error::connection_reset;
    }

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    boost::beast::flat_buffer buffer_;
};

}  // namespace zk::test
