#pragma once
// The results served over HTTP (zerkam15-report --serve): a few fixed pages
// held in memory, made again by the caller once per change of the data
// file, never per request; nothing of the file system is reachable through
// it. Read-only: GET and HEAD, everything else 405; every other path 404.
// Each page carries an ETag (and Last-Modified), so that a browser that
// asks again and finds nothing new gets a short 304.
//
// Bounded against misuse: the request line and headers are limited in
// size, a request may carry no body to speak of, a connection that sends
// no request within the idle time is closed, and at the connection limit
// the oldest connection waiting for a request is closed to make room, so
// that idle connections can never keep a new client waiting. When every
// open connection is busy answering, the new one is taken all the same:
// an answer under way ends within the idle time.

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

// Every page by its path ("/", "/board", "/csapat/3" ...), and when they
// were made.
struct ServedSite {
    std::map<std::string, ServedPage, std::less<>> pages;
    std::chrono::system_clock::time_point made;
};

// A page of the site with its ETag filled in from its body.
ServedPage servedPage(std::string contentType, std::string body);

struct ServerLimits {
    std::size_t headerBytes = 8 * 1024;  // request line and headers together
    std::size_t connections = 256;
    std::chrono::milliseconds idle{5000};  // for a whole request to arrive
    std::size_t threads = 0;  // serving threads; 0: one per processor, at most 4
};

class Connection;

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

private:
    friend class Connection;
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace zk::report
