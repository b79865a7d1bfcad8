#include "report/results_server.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace zk::report {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// FNV-1a of the body, as the ETag: a new body gets a new tag.
std::string etagOf(std::string_view body) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

std::string httpDate(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &t);
#else
    gmtime_r(&t, &utc);
#endif
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// If-None-Match: "*" or a list of tags, weak ones compared weakly.
bool etagMatches(std::string_view header, std::string_view etag) {
    while (!header.empty()) {
        const std::size_t comma = header.find(',');
        std::string_view tag = header.substr(0, comma);
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
        if (tag.starts_with("W/")) tag.remove_prefix(2);
        if (tag == "*" || tag == etag) return true;
        if (comma == std::string_view::npos) break;
        header.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

ServedPage servedPage(std::string contentType, std::string body) {
    ServedPage page{std::move(contentType), std::move(body), ""};
    page.etag = etagOf(page.body);
    return page;
}

struct ResultsServer::State : std::enable_shared_from_this<ResultsServer::State> {
    // Every open connection, the oldest first (only the io thread touches
    // it). Before the io context, which outlives it otherwise.
    std::list<std::weak_ptr<Connection>> open;
    std::atomic<std::size_t> openCount{0};

    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    ServerLimits limits;
    std::thread thread;

    mutable std::mutex siteLock;
    std::shared_ptr<const ServedSite> site = std::make_shared<ServedSite>();

    std::shared_ptr<const ServedSite> current() const {
        std::lock_guard<std::mutex> lock(siteLock);
        return site;
    }

    void accept();
    void makeRoom();
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, std::shared_ptr<ResultsServer::State> server)
        : stream_(std::move(socket)), server_(std::move(server)) {}

    void begin(std::list<std::weak_ptr<Connection>>::iterator place) {
        place_ = place;
        read();
    }

    bool waitingForRequest() const { return waiting_; }
    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    ~Connection() {
        // The destructor runs on the io thread, where the list lives.
        server_->open.erase(place_);
        --server_->openCount;
    }

private:
    void read() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_->limits.headerBytes));
        parser_->body_limit(1024);
        waiting_ = true;
        stream_.expires_after(server_->limits.idle);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
    }

    void onRead(beast::error_code error) {
        waiting_ = false;
        if (error == http::error::header_limit || error == http::error::body_limit) {
            reply(plain(http::status::request_header_fields_too_large, "Request too large\n", false));
            return;
        }
        if (error) {
            close();
            return;
        }
        reply(answer(parser_->get()));
    }

    http::response<http::string_body> plain(http::status status, std::string body, bool keepAlive) {
        http::response<http::string_body> response{status, 11};
        response.set(http::field::server, "zerkam15-report");
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = std::move(body);
        response.keep_alive(keepAlive);
        response.prepare_payload();
        return response;
    }

    http::response<http::string_body> answer(const http::request<http::empty_body>& request) {
        const bool head = request.method() == http::verb::head;
        if (!head && request.method() != http::verb::get) {
            auto response = plain(http::status::method_not_allowed, "Method not allowed\n", request.keep_alive());
            response.set(http::field::allow, "GET, HEAD");
            return response;
        }
        std::string_view path(request.target().data(), request.target().size());
        if (const std::size_t query = path.find('?'); query != std::string_view::npos) path = path.substr(0, query);
        site_ = server_->current();
        const auto found = site_->pages.find(path);
        if (found == site_->pages.end()) {
            auto response = plain(http::status::not_found, "Not found\n", request.keep_alive());
            if (head) response.body().clear();
            return response;
        }
        const ServedPage& page = found->second;
        const auto ifNoneMatch = request.find(http::field::if_none_match);
        const bool notModified =
            ifNoneMatch != request.end() &&
            etagMatches(std::string_view(ifNoneMatch->value().data(), ifNoneMatch->value().size()), page.etag);
        http::response<http::string_body> response{notModified ? http::status::not_modified : http::status::ok, 11};
        response.set(http::field::server, "zerkam15-report");
        response.set(http::field::etag, page.etag);
        response.set(http::field::last_modified, httpDate(site_->made));
        response.set(http::field::cache_control, "no-cache");
        response.set("X-Content-Type-Options", "nosniff");
        response.keep_alive(request.keep_alive());
        if (notModified) return response;
        response.set(http::field::content_type, page.contentType);
        response.content_length(page.body.size());
        if (!head) response.body() = page.body;
        return response;
    }

    void reply(http::response<http::string_body> response) {
        response_ = std::move(response);
        stream_.expires_after(server_->limits.idle);
        // A HEAD answer keeps its Content-Length and has an empty body.
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->onWritten(error);
        });
    }

    void onWritten(beast::error_code error) {
        if (error || !response_.keep_alive()) {
            close();
            return;
        }
        site_.reset();
        read();
    }

    beast::tcp_stream stream_;
    std::shared_ptr<ResultsServer::State> server_;
    std::list<std::weak_ptr<Connection>>::iterator place_;
    beast::flat_buffer buffer_{8192};
    std::optional<http::request_parser<http::empty_body>> parser_;
    http::response<http::string_body> response_;
    std::shared_ptr<const ServedSite> site_;
    bool waiting_ = false;
};

void ResultsServer::State::makeRoom() {
    for (const auto& weak : open) {
        if (auto connection = weak.lock(); connection && connection->waitingForRequest()) {
            connection->close();
            return;
        }
    }
}

void ResultsServer::State::accept() {
    acceptor.async_accept(asio::make_strand(io), [self = shared_from_this()](beast::error_code error, tcp::socket socket) {
        if (error) {
            if (error != asio::error::operation_aborted && self->acceptor.is_open()) self->accept();
            return;
        }
        if (self->openCount >= self->limits.connections) self->makeRoom();
        ++self->openCount;
        auto connection = std::make_shared<Connection>(std::move(socket), self);
        self->open.push_back(connection);
        connection->begin(std::prev(self->open.end()));
        self->accept();
    });
}

ResultsServer::ResultsServer(const std::string& address, std::uint16_t port, ServerLimits limits)
    : state_(std::make_shared<State>()) {
    state_->limits = limits;
    beast::error_code error;
    const auto ip = asio::ip::make_address(address, error);
    if (error) throw std::runtime_error("not an IP address: " + address);
    const tcp::endpoint endpoint(ip, port);
    state_->acceptor.open(endpoint.protocol(), error);
    if (!error) state_->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) state_->acceptor.bind(endpoint, error);
    if (!error) state_->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw std::runtime_error(error.message());
}

ResultsServer::~ResultsServer() { stop(); }

std::uint16_t ResultsServer::port() const { return state_->acceptor.local_endpoint().port(); }

void ResultsServer::publish(std::shared_ptr<const ServedSite> site) {
    std::lock_guard<std::mutex> lock(state_->siteLock);
    state_->site = std::move(site);
}

void ResultsServer::start() {
    state_->accept();
    state_->thread = std::thread([state = state_] { state->io.run(); });
}

// Everything is closed on the io thread; the thread then runs out of work
// and ends.
void ResultsServer::stop() {
    if (!state_->thread.joinable()) return;
    asio::post(state_->io, [state = state_] {
        beast::error_code ignored;
        state->acceptor.close(ignored);
        for (const auto& weak : state->open) {
            if (auto connection = weak.lock()) connection->close();
        }
    });
    state_->thread.join();
}

std::size_t ResultsServer::openConnections() const { return state_->openCount; }

}  // namespace zk::report
