#include "report/results_server.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>

#include "report/http_answers.h"
#include "report/server_system.h"
#include "text/messages.h"

namespace zk::report {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// Descriptors kept free of connections: the data file and the output with
// its temporary, the watching, the loops' own, and one for accepting.
constexpr std::size_t kReserve = 32;
// A connection's own read buffer: a whole request of a phone or of a
// benchmark fits; a longer one is gathered in its pending bytes.
constexpr std::size_t kReadBytes = 1024;
// What is read and dropped of a connection closed after its answer, at most.
constexpr std::uint64_t kDrainBytes = 1024 * 1024;
constexpr std::chrono::milliseconds kDrainTime{2000};

class Loop;

// The site as one loop holds it: a count of its own connections writing
// from it, so that no count is shared between the threads.
struct LocalSite {
    std::shared_ptr<const PreparedSite> site;
    int users = 0;
};

class Connection {
public:
    Connection(Loop& loop, tcp::socket socket) : loop_(loop), socket_(std::move(socket)) {}

    void begin(std::list<std::unique_ptr<Connection>>::iterator place);
    // Waiting for a request (or the rest of one): closing it costs nobody
    // an answer.
    bool idle() const { return phase_ == Phase::Waiting; }
    void close();
    // Closed when its deadline has passed.
    void expireAt(Clock::time_point now) {
        if (phase_ != Phase::Closed && now >= deadline_) close();
    }

private:
    enum class Phase { Waiting, Writing, Draining, Closed };

    void waitForRequest();
    void read();
    void onRead(beast::error_code error, std::size_t bytes);
    bool consume(std::string_view input);
    void keep(std::string_view rest);
    void answer(const Reply& reply, LocalSite* site);
    void onWritten(beast::error_code error);
    void drain();
    void finished();  // an operation's handler has run

    Loop& loop_;
    tcp::socket socket_;
    std::list<std::unique_ptr<Connection>>::iterator place_;
    Phase phase_ = Phase::Waiting;
    int operations_ = 0;
    Clock::time_point deadline_;
    std::string pending_;         // bytes of a request not yet complete, or of the next
    std::uint64_t skip_ = 0;      // of a body still to come, dropped
    std::uint64_t drained_ = 0;
    LocalSite* site_ = nullptr;   // held while its answer is written
    Reply reply_;
    std::array<char, 80> tail_{};  // Date, Connection and the blank line
    std::size_t tailLength_ = 0;
    std::array<char, kReadBytes> buffer_{};
};

}  // namespace

struct ResultsServer::State {
    ServerLimits limits;
    std::size_t cap = 256;
    std::vector<std::unique_ptr<Loop>> loops;
    std::vector<std::thread> threads;

    std::mutex siteLock;
    std::shared_ptr<const PreparedSite> site = prepareSite(std::make_shared<ServedSite>());
    std::atomic<std::uint64_t> version{1};

    std::size_t open() const;
    // The loop with the fewest connections.
    Loop& leastLoaded();
    // Closes the oldest idle connection of the calling loop, else has
    // another loop close its own; false when every connection is busy.
    bool makeRoom(Loop& caller);
};

namespace {

class Loop {
public:
    Loop(ResultsServer::State& server) : server_(server) {}
    ~Loop() {
        connections.clear();
        sites_.clear();
    }

    asio::io_context io{1};
    std::optional<tcp::acceptor> acceptor;
    std::list<std::unique_ptr<Connection>> connections;  // the oldest first
    std::atomic<std::size_t> open{0};
    std::atomic<std::size_t> idle{0};

    const ServerLimits& limits() const { return server_.limits; }
    Clock::time_point now() const { return now_; }
    std::string_view date() const { return date_; }
    std::optional<http::request_parser<http::empty_body>> parser;

    void start() {
        tick();
        if (acceptor) accept();
    }

    void shutdown() {
        stopped_ = true;
        beast::error_code ignored;
        if (acceptor) acceptor->close(ignored);
        ticker_.cancel();
        retry_.cancel();
        std::vector<Connection*> all;
        for (const auto& connection : connections) all.push_back(connection.get());
        for (Connection* connection : all) connection->close();
    }

    // The site in force, taken anew only when another has been published.
    LocalSite* site() {
        const std::uint64_t version = server_.version.load(std::memory_order_acquire);
        if (version != version_ || sites_.empty()) {
            std::shared_ptr<const PreparedSite> latest;
            {
                std::lock_guard<std::mutex> lock(server_.siteLock);
                latest = server_.site;
            }
            version_ = version;
            sites_.push_front(LocalSite{std::move(latest), 0});
            dropUnused();
        }
        return &sites_.front();
    }
    void release(LocalSite* site) {
        if (--site->users == 0 && site != &sites_.front()) dropUnused();
    }

    // The oldest connection waiting for a request, closed.
    bool closeOldestIdle() {
        for (const auto& connection : connections) {
            if (connection->idle()) {
                connection->close();
                return true;
            }
        }
        return false;
    }

    void erase(std::list<std::unique_ptr<Connection>>::iterator place) {
        connections.erase(place);
        --open;
    }

private:
    void dropUnused() {
        for (auto k = std::next(sites_.begin()); k != sites_.end();) k = k->users == 0 ? sites_.erase(k) : std::next(k);
    }

    void tick() {
        now_ = Clock::now();
        const auto second = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        if (second != second_) {
            second_ = second;
            date_ = httpDate(second);
        }
        std::vector<Connection*> all;
        for (const auto& connection : connections) all.push_back(connection.get());
        for (Connection* connection : all) connection->expireAt(now_);
        const auto period = std::clamp<std::chrono::milliseconds>(limits().idle / 5, std::chrono::milliseconds(10),
                                                                  std::chrono::milliseconds(250));
        ticker_.expires_after(period);
        ticker_.async_wait([this](beast::error_code error) {
            if (!error && !stopped_) tick();
        });
    }

    static bool outOfDescriptors(const beast::error_code& error) {
        return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
               error == asio::error::no_memory || error.value() == ENFILE || error.value() == EMFILE;
    }

    // Only the first loop accepts, each new connection for the loop with
    // the fewest, which it is handed to once (the one hand-over between
    // threads a connection has).
    void accept() {
        Loop& target = server_.leastLoaded();
        acceptor->async_accept(target.io, [this, &target](beast::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !acceptor->is_open()) return;
            if (error) {
                // No descriptor for the new client: an idle connection
                // makes room (here at once, or on its own loop, which then
                // closes it), and the accept is tried again.
                if (outOfDescriptors(error) && closeOldestIdle()) {
                    accept();
                    return;
                }
                if (outOfDescriptors(error) && server_.makeRoom(*this)) {
                    retryAfter(std::chrono::milliseconds(1));
                    return;
                }
                // Every connection busy, or the system short of memory: try
                // again shortly rather than at once, which would only spin.
                retryAfter(std::chrono::milliseconds(50));
                return;
            }
            if (server_.open() >= server_.cap) server_.makeRoom(*this);
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            ++target.open;
            if (&target == this) {
                adopt(std::move(socket));
            } else {
                asio::post(target.io, [&target, socket = std::move(socket)]() mutable { target.adopt(std::move(socket)); });
            }
            accept();
        });
    }

    void adopt(tcp::socket socket) {
        if (stopped_) {
            --open;
            return;  // closed with the socket
        }
        connections.push_back(std::make_unique<Connection>(*this, std::move(socket)));
        connections.back()->begin(std::prev(connections.end()));
    }

    void retryAfter(std::chrono::milliseconds pause) {
        retry_.expires_after(pause);
        retry_.async_wait([this](beast::error_code error) {
            if (!error && acceptor->is_open()) accept();
        });
    }

    ResultsServer::State& server_;
    asio::steady_timer ticker_{io};
    asio::steady_timer retry_{io};
    Clock::time_point now_ = Clock::now();
    std::chrono::system_clock::time_point second_{};
    std::string date_;
    std::list<LocalSite> sites_;  // the one in force first
    std::uint64_t version_ = 0;
    bool stopped_ = false;
};

void Connection::begin(std::list<std::unique_ptr<Connection>>::iterator place) {
    place_ = place;
    ++loop_.idle;
    // Every deadline from the clock itself, not from the loop's last tick,
    // so that no connection is cut off before its idle time is up.
    deadline_ = Clock::now() + loop_.limits().idle;
    read();
}

void Connection::close() {
    if (phase_ == Phase::Closed) return;
    if (phase_ == Phase::Waiting) --loop_.idle;
    phase_ = Phase::Closed;
    beast::error_code ignored;
    socket_.close(ignored);
    if (operations_ == 0) finished();
}

// When nothing is under way any more, a closed connection goes.
void Connection::finished() {
    if (phase_ != Phase::Closed || operations_ > 0) return;
    if (site_ != nullptr) {
        loop_.release(site_);
        site_ = nullptr;
    }
    loop_.erase(place_);  // this ends
}

void Connection::waitForRequest() {
    phase_ = Phase::Waiting;
    ++loop_.idle;
    deadline_ = Clock::now() + loop_.limits().idle;
    // A request that came with the last one is answered first.
    if (!pending_.empty() && consume(pending_)) return;
    read();
}

void Connection::read() {
    ++operations_;
    socket_.async_read_some(asio::buffer(buffer_), [this](beast::error_code error, std::size_t bytes) {
        --operations_;
        onRead(error, bytes);
    });
}

void Connection::onRead(beast::error_code error, std::size_t bytes) {
    if (phase_ == Phase::Closed) {
        finished();
        return;
    }
    if (error) {
        close();
        return;
    }
    if (phase_ == Phase::Draining) {
        drained_ += bytes;
        if (drained_ > kDrainBytes) {
            close();
        } else {
            read();
        }
        return;
    }
    std::string_view input(buffer_.data(), bytes);
    if (!pending_.empty()) {
        pending_.append(input);
        input = pending_;
    }
    if (!consume(input)) read();
}

// Keeps what follows what has been taken, for the next request.
void Connection::keep(std::string_view rest) {
    if (rest.empty()) {
        pending_.clear();
    } else if (rest.data() >= pending_.data() && rest.data() < pending_.data() + pending_.size()) {
        pending_ = std::string(rest);
    } else {
        pending_.assign(rest);
    }
}

// Takes a request from the bytes come so far; true when its answer is
// being written, false when more is needed.
bool Connection::consume(std::string_view input) {
    const std::uint64_t dropped = std::min<std::uint64_t>(skip_, input.size());
    skip_ -= dropped;
    input.remove_prefix(static_cast<std::size_t>(dropped));
    if (input.empty()) {
        pending_.clear();
        return false;
    }
    const std::size_t limit = loop_.limits().headerBytes;
    auto& parser = loop_.parser.emplace();
    parser.header_limit(static_cast<std::uint32_t>(limit));
    parser.eager(false);
    beast::error_code error;
    const std::size_t used = parser.put(asio::buffer(input.data(), input.size()), error);
    if (error == http::error::need_more && input.size() <= limit) {
        keep(input);
        return false;
    }
    if (error == http::error::need_more || error == http::error::header_limit ||
        error == http::error::buffer_overflow) {
        answer(headTooLarge(), nullptr);
        return true;
    }
    if (error) {
        answer(badRequest(), nullptr);
        return true;
    }
    // The parser's own limit leaves out a few bytes of the head's end: the
    // request line and headers are counted here whole, to the byte.
    if (used > limit) {
        answer(headTooLarge(), nullptr);
        return true;
    }
    LocalSite* site = loop_.site();
    const Reply reply = route(*site->site, parser.get());
    std::string_view rest = input.substr(used);
    if (reply.requestBody == RequestBody::Sized) {
        const std::uint64_t now = std::min<std::uint64_t>(reply.bodyBytes, rest.size());
        rest.remove_prefix(static_cast<std::size_t>(now));
        skip_ = reply.bodyBytes - now;
    }
    keep(reply.close ? std::string_view() : rest);
    answer(reply, site);
    return true;
}

void Connection::answer(const Reply& reply, LocalSite* site) {
    if (phase_ == Phase::Waiting) --loop_.idle;
    phase_ = Phase::Writing;
    deadline_ = Clock::now() + loop_.limits().idle;
    reply_ = reply;
    site_ = site;
    if (site_ != nullptr) ++site_->users;
    std::string_view date = loop_.date();
    std::string_view connection = connectionLine(reply);
    tailLength_ = 0;
    for (std::string_view part : {std::string_view("Date: "), date, std::string_view("\r\n"), connection,
                                  std::string_view("\r\n")}) {
        std::copy(part.begin(), part.end(), tail_.begin() + static_cast<std::ptrdiff_t>(tailLength_));
        tailLength_ += part.size();
    }
    const std::array<asio::const_buffer, 3> buffers = {asio::buffer(reply_.head.data(), reply_.head.size()),
                                                       asio::buffer(tail_.data(), tailLength_),
                                                       asio::buffer(reply_.body.data(), reply_.body.size())};
    ++operations_;
    asio::async_write(socket_, buffers, [this](beast::error_code error, std::size_t) {
        --operations_;
        onWritten(error);
    });
}

void Connection::onWritten(beast::error_code error) {
    if (site_ != nullptr) {
        loop_.release(site_);
        site_ = nullptr;
    }
    if (phase_ == Phase::Closed) {
        finished();
        return;
    }
    if (error) {
        close();
        return;
    }
    if (reply_.close) {
        drain();
        return;
    }
    waitForRequest();
}

// Closed after its answer: the write side first, then what the client
// still sends is read and dropped until it closes too (or for a while),
// so that no reset overtakes the answer on its way.
void Connection::drain() {
    phase_ = Phase::Draining;
    pending_.clear();
    deadline_ = Clock::now() + std::min<std::chrono::milliseconds>(loop_.limits().idle, kDrainTime);
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    read();
}

}  // namespace

std::size_t ResultsServer::State::open() const {
    std::size_t total = 0;
    for (const auto& loop : loops) total += loop->open.load(std::memory_order_relaxed);
    return total;
}

Loop& ResultsServer::State::leastLoaded() {
    Loop* fewest = loops.front().get();
    for (const auto& loop : loops) {
        if (loop->open.load(std::memory_order_relaxed) < fewest->open.load(std::memory_order_relaxed)) {
            fewest = loop.get();
        }
    }
    return *fewest;
}

bool ResultsServer::State::makeRoom(Loop& caller) {
    if (caller.closeOldestIdle()) return true;
    for (const auto& loop : loops) {
        if (loop.get() == &caller || loop->idle.load(std::memory_order_relaxed) == 0) continue;
        Loop* other = loop.get();
        asio::post(other->io, [other] { other->closeOldestIdle(); });
        return true;
    }
    return false;
}

ResultsServer::ResultsServer(const std::string& address, std::uint16_t port, ServerLimits limits)
    : state_(std::make_shared<State>()) {
    State& state = *state_;
    state.limits = limits;
    const std::size_t files = raiseOpenFileLimit();
    const std::size_t count = limits.threads == 0 ? std::min<std::size_t>(usableProcessors(), 4) : limits.threads;
    for (std::size_t k = 0; k < count; ++k) state.loops.push_back(std::make_unique<Loop>(state));
    // As many connections as the open files allowed leave room for, the
    // loops' own descriptors and the reserve apart.
    std::size_t cap = limits.connections;
    if (files > 0) {
        const std::size_t used = openDescriptors() + 1;  // and the listening socket
        const std::size_t room = files > used + kReserve ? files - used - kReserve : 8;
        cap = cap == 0 ? room : std::min(cap, room);
    }
    state.cap = cap == 0 ? 1024 : cap;

    beast::error_code error;
    const auto ip = asio::ip::make_address(address, error);
    if (error) throw std::runtime_error(fillIn(tr("not an IP address: {0}"), {address}));
    const tcp::endpoint endpoint(ip, port);
    tcp::acceptor& listener = state.loops.front()->acceptor.emplace(state.loops.front()->io);
    listener.open(endpoint.protocol(), error);
#ifndef _WIN32
    // A port of a server just ended can be taken again at once. Not on
    // Windows, where the same option lets a second server take a port that
    // is in use.
    if (!error) listener.set_option(asio::socket_base::reuse_address(true), error);
#endif
    if (!error) listener.bind(endpoint, error);
    if (!error) listener.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw std::runtime_error(error.message());
}

ResultsServer::~ResultsServer() { stop(); }

std::uint16_t ResultsServer::port() const { return state_->loops.front()->acceptor->local_endpoint().port(); }

void ResultsServer::publish(std::shared_ptr<const ServedSite> site) {
    std::shared_ptr<const PreparedSite> prepared = prepareSite(std::move(site));
    {
        std::lock_guard<std::mutex> lock(state_->siteLock);
        state_->site = std::move(prepared);
    }
    state_->version.fetch_add(1, std::memory_order_release);
}

void ResultsServer::start() {
    for (const auto& loop : state_->loops) {
        Loop* each = loop.get();
        state_->threads.emplace_back([each] {
            each->start();
            each->io.run();
        });
    }
}

// Each loop closes its acceptor and its connections; their threads then
// run out of work and end.
void ResultsServer::stop() {
    if (state_->threads.empty()) return;
    for (const auto& loop : state_->loops) {
        Loop* each = loop.get();
        asio::post(each->io, [each] { each->shutdown(); });
    }
    for (std::thread& thread : state_->threads) thread.join();
    state_->threads.clear();
}

std::size_t ResultsServer::openConnections() const { return state_->open(); }

std::size_t ResultsServer::connectionLimit() const { return state_->cap; }

}  // namespace zk::report
