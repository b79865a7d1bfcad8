#include "report/results_server.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "text/messages.h"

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
    // Every open connection, the oldest first, under openLock: connections
    // end on any of the threads. Before the io context, which outlives it
    // otherwise.
    std::mutex openLock;
    std::list<std::weak_ptr<Connection>> open;
    std::atomic<std::size_t> openCount{0};

    // Each connection on a strand of its own, the acceptor and its retry
    // timer on another, so that the threads share nothing else but the
    // list above and the site.
    asio::io_context io;
    tcp::acceptor acceptor{asio::make_strand(io)};
    asio::steady_timer retry{acceptor.get_executor()};
    ServerLimits limits;
    std::vector<std::thread> threads;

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
        : stream_(std::move(socket)),
          server_(std::move(server)),
          // The header alone may fill the buffer; nothing else is read.
          buffer_(server_->limits.headerBytes + 1) {}

    void begin(std::list<std::weak_ptr<Connection>>::iterator place) {
        place_ = place;
        read();
    }

    // Waiting for a request (or the rest of one): what closing it costs
    // nobody an answer.
    // Chosen to be closed to make room: true for an idle connection not
    // chosen before, which is then closed on its own strand.
    bool claimed() const { return claimed_; }
    bool claimForClosing() {
        if (!waiting_ || closed_) return false;
        bool expected = false;
        return claimed_.compare_exchange_strong(expected, true);
    }
    // On the connection's strand only (or once its work is over).
    void close() {
        closed_ = true;
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    asio::any_io_executor executor() { return stream_.get_executor(); }

    void closeOnItsStrand() {
        asio::post(stream_.get_executor(), [self = shared_from_this()] { self->close(); });
    }

    ~Connection() {
        std::lock_guard<std::mutex> lock(server_->openLock);
        server_->open.erase(place_);
        --server_->openCount;
    }

private:
    using Response = http::response<http::span_body<const char>>;

    void read() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_->limits.headerBytes));
        waiting_ = true;
        stream_.expires_after(server_->limits.idle);
        // Only the header is read: no request the server answers has a
        // body, and one that comes with a body is answered and the
        // connection closed, its body never read.
        http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error,
                                                                                          std::size_t) {
            self->onRead(error);
        });
    }

    void onRead(beast::error_code error) {
        waiting_ = false;
        if (closed_) return;
        if (error == http::error::header_limit || error == http::error::buffer_overflow) {
            reply(plain(http::status::request_header_fields_too_large, "Request too large\n", false));
            return;
        }
        if (error) {
            // A request that is no HTTP gets a plain 400; a connection the
            // client closed or that stayed idle, nothing.
            const bool gone = error == http::error::end_of_stream || error == http::error::partial_message;
            if (!gone && error.category() == make_error_code(http::error::bad_target).category()) {
                reply(plain(http::status::bad_request, "Bad request\n", false));
            } else {
                close();
            }
            return;
        }
        const auto& request = parser_->get();
        reply(answer(request, request.keep_alive() && parser_->is_done()));
    }

    Response plain(http::status status, std::string body, bool keepAlive) {
        plainBody_ = std::move(body);
        Response response{status, 11};
        response.set(http::field::server, "zerkam15-report");
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = {plainBody_.data(), plainBody_.size()};
        response.keep_alive(keepAlive);
        response.prepare_payload();
        return response;
    }

    Response answer(const http::request<http::empty_body>& request, bool keepAlive) {
        const bool head = request.method() == http::verb::head;
        if (!head && request.method() != http::verb::get) {
            auto response = plain(http::status::method_not_allowed, "Method not allowed\n", keepAlive);
            response.set(http::field::allow, "GET, HEAD");
            return response;
        }
        std::string_view path(request.target().data(), request.target().size());
        if (const std::size_t query = path.find('?'); query != std::string_view::npos) path = path.substr(0, query);
        site_ = server_->current();
        const auto found = site_->pages.find(path);
        if (found == site_->pages.end()) {
            auto response = plain(http::status::not_found, "Not found\n", keepAlive);
            if (head) response.body() = {};
            return response;
        }
        // The body is the page itself, held by site_ until it is written.
        const ServedPage& page = found->second;
        const auto ifNoneMatch = request.find(http::field::if_none_match);
        const bool notModified =
            ifNoneMatch != request.end() &&
            etagMatches(std::string_view(ifNoneMatch->value().data(), ifNoneMatch->value().size()), page.etag);
        Response response{notModified ? http::status::not_modified : http::status::ok, 11};
        response.set(http::field::server, "zerkam15-report");
        response.set(http::field::etag, page.etag);
        response.set(http::field::last_modified, httpDate(site_->made));
        response.set(http::field::cache_control, "no-cache");
        response.set("X-Content-Type-Options", "nosniff");
        response.keep_alive(keepAlive);
        if (notModified) return response;
        response.set(http::field::content_type, page.contentType);
        // A HEAD answer keeps the page's Content-Length and has no body.
        response.content_length(page.body.size());
        if (!head) response.body() = {page.body.data(), page.body.size()};
        return response;
    }

    void reply(Response response) {
        response_ = std::move(response);
        stream_.expires_after(server_->limits.idle);
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->onWritten(error);
        });
    }

    void onWritten(beast::error_code error) {
        if (error || closed_ || !response_.keep_alive()) {
            close();
            return;
        }
        response_ = {};
        site_.reset();
        read();
    }

    beast::tcp_stream stream_;
    std::shared_ptr<ResultsServer::State> server_;
    std::list<std::weak_ptr<Connection>>::iterator place_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    std::string plainBody_;
    Response response_;
    std::shared_ptr<const ServedSite> site_;
    std::atomic<bool> waiting_{false};
    std::atomic<bool> closed_{false};
    std::atomic<bool> claimed_{false};
};

// The oldest idle connection is closed. The connections looked at are let
// go only after the lock, since letting go of the last share of one ends
// it, and its end takes the lock.
void ResultsServer::State::makeRoom() {
    std::vector<std::shared_ptr<Connection>> seen;
    {
        std::lock_guard<std::mutex> lock(openLock);
        for (const auto& weak : open) {
            auto connection = weak.lock();
            if (!connection) continue;
            const bool chosen = connection->claimForClosing();
            seen.push_back(std::move(connection));
            if (chosen) break;
        }
    }
    if (!seen.empty() && seen.back()->claimed()) seen.back()->closeOnItsStrand();
}

void ResultsServer::State::accept() {
    acceptor.async_accept(asio::make_strand(io), [self = shared_from_this()](beast::error_code error, tcp::socket socket) {
        if (error) {
            // Out of descriptors or memory for a while: try again shortly
            // rather than at once, which would only spin.
            if (error != asio::error::operation_aborted && self->acceptor.is_open()) {
                self->retry.expires_after(std::chrono::milliseconds(50));
                self->retry.async_wait([self](beast::error_code waited) {
                    if (!waited && self->acceptor.is_open()) self->accept();
                });
            }
            return;
        }
        if (self->openCount >= self->limits.connections) self->makeRoom();
        ++self->openCount;
        auto connection = std::make_shared<Connection>(std::move(socket), self);
        std::list<std::weak_ptr<Connection>>::iterator place;
        {
            std::lock_guard<std::mutex> lock(self->openLock);
            self->open.push_back(connection);
            place = std::prev(self->open.end());
        }
        // Its first read is started on its own strand.
        asio::dispatch(connection->executor(), [connection, place] { connection->begin(place); });
        self->accept();
    });
}

ResultsServer::ResultsServer(const std::string& address, std::uint16_t port, ServerLimits limits)
    : state_(std::make_shared<State>()) {
    state_->limits = limits;
    beast::error_code error;
    const auto ip = asio::ip::make_address(address, error);
    if (error) throw std::runtime_error(fillIn(tr("not an IP address: {0}"), {address}));
    const tcp::endpoint endpoint(ip, port);
    state_->acceptor.open(endpoint.protocol(), error);
#ifndef _WIN32
    // A port of a server just ended can be taken again at once. Not on
    // Windows, where the same option lets a second server take a port that
    // is in use.
    if (!error) state_->acceptor.set_option(asio::socket_base::reuse_address(true), error);
#endif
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
    asio::post(state_->acceptor.get_executor(), [state = state_] { state->accept(); });
    std::size_t count = state_->limits.threads;
    if (count == 0) count = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    for (std::size_t k = 0; k < count; ++k) state_->threads.emplace_back([state = state_] { state->io.run(); });
}

// The acceptor is closed on its strand and every connection on its own; the
// threads then run out of work and end.
void ResultsServer::stop() {
    if (state_->threads.empty()) return;
    asio::post(state_->acceptor.get_executor(), [state = state_] {
        beast::error_code ignored;
        state->acceptor.close(ignored);
        state->retry.cancel();
        std::vector<std::shared_ptr<Connection>> all;
        {
            std::lock_guard<std::mutex> lock(state->openLock);
            for (const auto& weak : state->open) {
                if (auto connection = weak.lock()) all.push_back(std::move(connection));
            }
        }
        for (const auto& connection : all) connection->closeOnItsStrand();
    });
    for (std::thread& thread : state_->threads) thread.join();
    state_->threads.clear();
}

std::size_t ResultsServer::openConnections() const { return state_->openCount; }

}  // namespace zk::report
