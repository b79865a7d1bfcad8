#pragma once
// What the results server answers to a request, apart from any socket: the
// site's pages with every answer's head written once when the site is
// published (never per request), and the routing of a parsed request head
// to one of them. A request is answered as HTTP/1.1 asks of an origin
// server: HTTP/1.1 without Host (or with two) is 400; a transfer coding
// other than chunked is refused and the connection closed, since where its
// body ends cannot be known; every If-None-Match line counts, each a list;
// only GET and HEAD are served.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>

#include "report/results_server.h"

namespace zk::report {

// A site ready to serve: for each page the head of its 200 and of its 304
// (status line and headers but for Date, Connection and the blank line).
struct PreparedSite {
    struct Page {
        const ServedPage* page = nullptr;
        std::string okHead;
        std::string notModifiedHead;
    };
    std::shared_ptr<const ServedSite> site;
    std::map<std::string, Page, std::less<>> pages;
};

std::shared_ptr<const PreparedSite> prepareSite(std::shared_ptr<const ServedSite> site);

// How the request's body, if any, is to be taken off the connection.
enum class RequestBody {
    None,           // no body
    Sized,          // Content-Length bytes, read and dropped
    Unknown,        // chunked or too long to read: the connection closes after the answer
};

// One answer. head and body point into the site or into static text, so
// the site must outlive the answer's writing.
struct Reply {
    int status = 200;
    std::string_view head;
    std::string_view body;
    bool close = false;      // the connection ends after the answer (and a drain)
    bool keepAliveLine = false;  // an HTTP/1.0 client asked to keep the connection
    RequestBody requestBody = RequestBody::None;
    std::uint64_t bodyBytes = 0;  // of a Sized body
};

using RequestHead = boost::beast::http::request<boost::beast::http::empty_body>;

// The longest body of a request that is read and dropped to keep the
// connection; a longer one closes it after the answer.
inline constexpr std::uint64_t DroppedBodyLimit = 64 * 1024;

// The answer to a request whose head has been parsed.
Reply route(const PreparedSite& site, const RequestHead& request);

// The answers to requests that could not be parsed: too large a head
// (431), or no HTTP at all (400). Both close the connection.
Reply headTooLarge();
Reply badRequest();

// "Sun, 03 Jan 2027 08:25:42 GMT"
std::string httpDate(std::chrono::system_clock::time_point when);

// The bytes of the answer as they go on the wire, with the given Date.
std::string replyBytes(const Reply& reply, std::string_view date);

// The Connection line of the answer, empty when none is needed.
std::string_view connectionLine(const Reply& reply);

}  // namespace zk::report
