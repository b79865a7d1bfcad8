#pragma once
// The results served over HTTP (zerkam15-report --serve): a few fixed pages
// held in memory, made again by the caller once per change of the data
// file, never per request; nothing of the file system is reachable through
// it. Read-only: GET and HEAD, everything else 405; every other path 404.
// Each page carries an ETag (and Last-Modified), so that a browser that
// asks again and finds nothing new gets a short 304.
//
// Bounded against misuse: the request line and headers are limited in
// size, a body that comes with a request is read and dropped when short,
// otherwise the connection is closed once the answer has gone (its write
// side first, so that the client reads the answer before the close), a
// connection that sends no request within the idle time is closed, and at
// the connection limit the oldest connection waiting for a request is
// closed to make room, so that idle connections can never keep a new
// client waiting. When every open connection is busy answering, the new
// one is taken all the same: an answer under way ends within the idle
// time. The limit follows from the open files allowed (raised to the
// most the system allows at start), keeping a reserve for the data file,
// the output and accepting; when accepting finds no descriptor left all
// the same, the oldest idle connection is closed and the new one taken.
//
// Each serving thread runs a loop of its own with its own connections; the
// first also accepts, and hands each new connection to the loop with the
// fewest, once. From then on a request is read, routed and answered on one
// thread, with nothing shared but the site, its answer written from heads
// made once per site (http_answers.h).

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zk::report {

struct ServedPage {
    std::string contentType;  // e.g. "text/html; charset=utf-8"
    std::string body;
    std::string etag;  // quoted, made from the body
};

// Every page by its path ("/", "/board", "/csapat/3" ...), and the time of
// the data they show (the data file's last save), their Last-Modified.
struct ServedSite {
    std::map<std::string, ServedPage, std::less<>> pages;
    std::chrono::system_clock::time_point made;
};

// A page of the site with its ETag filled in from its body.
ServedPage servedPage(std::string contentType, std::string body);

struct ServerLimits {
    std::size_t headerBytes = 8 * 1024;  // request line and headers together
    std::size_t connections = 0;  // 0: as many as the open files allowed leave room for
    std::chrono::milliseconds idle{5000};  // for a whole request to arrive
    std::size_t threads = 0;  // serving loops; 0: one per processor it may run on, at most 4
};

class ResultsServer {
public:
    // Listens on address:port (port 0: one the system picks); throws
    // std::runtime_error with the reason when it cannot.
    ResultsServer(const std::string& address, std::uint16_t port, ServerLimits limits = {});
    ~ResultsServer();
    ResultsServer(const ResultsServer&) = delete;
    ResultsServer& operator=(const ResultsServer&) = delete;

    std::uint16_t port() const;

    // The site from now on; requests under way finish with the one they
    // began with. Safe from any thread.
    void publish(std::shared_ptr<const ServedSite> site);

    // Serves on threads of its own until stop() or the destructor.
    void start();
    void stop();

    // Connections open now (for tests and benchmarks).
    std::size_t openConnections() const;
    // The most connections kept open at once.
    std::size_t connectionLimit() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace zk::report
