#include "report/http_answers.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/rfc7230.hpp>

namespace zk::report {

namespace http = boost::beast::http;

namespace {

constexpr std::string_view kServerLine = "Server: zerkam15-report\r\n";

// A short plain-text answer, written once.
struct PlainAnswer {
    PlainAnswer(int status, std::string_view reason, std::string_view text, std::string_view extra = {})
        : status(status), body(text) {
        head = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n" + std::string(kServerLine) +
               "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n" + std::string(extra);
    }
    Reply reply(bool close) const {
        Reply r;
        r.status = status;
        r.head = head;
        r.body = body;
        r.close = close;
        return r;
    }
    int status;
    std::string head;
    std::string body;
};

const PlainAnswer& notFound() {
    static const PlainAnswer answer(404, "Not Found", "Not found\n");
    return answer;
}
const PlainAnswer& notAllowed() {
    static const PlainAnswer answer(405, "Method Not Allowed", "Method not allowed\n", "Allow: GET, HEAD\r\n");
    return answer;
}
const PlainAnswer& bad() {
    static const PlainAnswer answer(400, "Bad Request", "Bad request\n");
    return answer;
}
const PlainAnswer& tooLarge() {
    static const PlainAnswer answer(431, "Request Header Fields Too Large", "Request too large\n");
    return answer;
}
const PlainAnswer& notImplemented() {
    static const PlainAnswer answer(501, "Not Implemented", "Not implemented\n");
    return answer;
}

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

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// If-None-Match: "*" or a list of tags, weak ones compared weakly.
bool etagMatches(std::string_view header, std::string_view etag) {
    while (!header.empty()) {
        const std::size_t comma = header.find(',');
        std::string_view tag = trimmed(header.substr(0, comma));
        if (tag.starts_with("W/")) tag.remove_prefix(2);
        if (tag == "*" || tag == etag) return true;
        if (comma == std::string_view::npos) break;
        header.remove_prefix(comma + 1);
    }
    return false;
}

std::string_view view(boost::beast::string_view text) { return {text.data(), text.size()}; }

// The transfer codings of every Transfer-Encoding line, in order.
std::vector<std::string_view> transferCodings(const RequestHead& request) {
    std::vector<std::string_view> codings;
    const auto lines = request.equal_range(http::field::transfer_encoding);
    for (auto line = lines.first; line != lines.second; ++line) {
        std::string_view value = view(line->value());
        while (!value.empty()) {
            const std::size_t comma = value.find(',');
            std::string_view coding = trimmed(value.substr(0, comma));
            // A coding's parameters do not change which it is.
            if (const std::size_t semicolon = coding.find(';'); semicolon != std::string_view::npos) {
                coding = trimmed(coding.substr(0, semicolon));
            }
            if (!coding.empty()) codings.push_back(coding);
            if (comma == std::string_view::npos) break;
            value.remove_prefix(comma + 1);
        }
    }
    return codings;
}

bool isChunked(std::string_view coding) { return boost::beast::iequals(boost::beast::string_view(coding.data(), coding.size()), "chunked"); }

}  // namespace

ServedPage servedPage(std::string contentType, std::string body) {
    ServedPage page{std::move(contentType), std::move(body), ""};
    page.etag = etagOf(page.body);
    return page;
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

std::shared_ptr<const PreparedSite> prepareSite(std::shared_ptr<const ServedSite> site) {
    auto prepared = std::make_shared<PreparedSite>();
    const std::string lastModified = "Last-Modified: " + httpDate(site->made) + "\r\n";
    for (const auto& [path, page] : site->pages) {
        const std::string tagLines = "ETag: " + page.etag + "\r\n" + lastModified +
                                     "Cache-Control: no-cache\r\nX-Content-Type-Options: nosniff\r\n";
        PreparedSite::Page ready;
        ready.page = &page;
        ready.okHead = "HTTP/1.1 200 OK\r\n" + std::string(kServerLine) + "Content-Type: " + page.contentType +
                       "\r\nContent-Length: " + std::to_string(page.body.size()) + "\r\n" + tagLines;
        ready.notModifiedHead = "HTTP/1.1 304 Not Modified\r\n" + std::string(kServerLine) + tagLines;
        prepared->pages.emplace(path, std::move(ready));
    }
    prepared->site = std::move(site);
    return prepared;
}

Reply headTooLarge() { return tooLarge().reply(true); }
Reply badRequest() { return bad().reply(true); }

Reply route(const PreparedSite& site, const RequestHead& request) {
    // Exactly one Host in HTTP/1.1; never two in any version.
    const std::size_t hosts = request.count(http::field::host);
    if (hosts > 1 || (request.version() >= 11 && hosts == 0)) return bad().reply(true);

    // Where the body ends: only chunked, last, is understood; anything else
    // leaves the rest of the connection unreadable.
    RequestBody body = RequestBody::None;
    std::uint64_t bodyBytes = 0;
    const std::vector<std::string_view> codings = transferCodings(request);
    if (request.count(http::field::transfer_encoding) > 0) {
        if (codings.empty() || !isChunked(codings.back())) return bad().reply(true);
        for (std::size_t k = 0; k + 1 < codings.size(); ++k) {
            if (!isChunked(codings[k])) return notImplemented().reply(true);
        }
        if (codings.size() > 1) return bad().reply(true);  // chunked twice
        if (request.count(http::field::content_length) > 0) return bad().reply(true);
        body = RequestBody::Unknown;
    } else if (const auto length = request.find(http::field::content_length); length != request.end()) {
        // The parser has checked that every value is the same number.
        std::string_view value = view(length->value());
        value = trimmed(value.substr(0, value.find(',')));
        std::uint64_t bytes = 0;
        bool overlong = false;
        for (char c : value) {
            if (bytes > (DroppedBodyLimit + 9) / 10) overlong = true;
            bytes = bytes * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (overlong || bytes > DroppedBodyLimit) {
            body = RequestBody::Unknown;
        } else if (bytes > 0) {
            body = RequestBody::Sized;
            bodyBytes = bytes;
        }
    }
    // A client that waits for "100 Continue" before its body may send it or
    // not once it has the answer: the connection ends after the answer.
    if (body == RequestBody::Sized && request.count(http::field::expect) > 0) body = RequestBody::Unknown;
    const bool keepAlive = request.keep_alive() && body != RequestBody::Unknown;
    const auto finish = [&](Reply reply) {
        reply.close = reply.close || !keepAlive;
        reply.keepAliveLine = !reply.close && request.version() < 11;
        reply.requestBody = body;
        reply.bodyBytes = bodyBytes;
        return reply;
    };

    const bool head = request.method() == http::verb::head;
    if (!head && request.method() != http::verb::get) {
        return finish(request.method() == http::verb::unknown ? notImplemented().reply(false)
                                                              : notAllowed().reply(false));
    }
    std::string_view path = view(request.target());
    if (const std::size_t query = path.find('?'); query != std::string_view::npos) path = path.substr(0, query);
    const auto found = site.pages.find(path);
    if (found == site.pages.end()) {
        Reply reply = notFound().reply(false);
        if (head) reply.body = {};
        return finish(reply);
    }
    const PreparedSite::Page& page = found->second;
    bool notModified = false;
    const auto tags = request.equal_range(http::field::if_none_match);
    for (auto line = tags.first; line != tags.second && !notModified; ++line) {
        notModified = etagMatches(view(line->value()), page.page->etag);
    }
    Reply reply;
    if (notModified) {
        reply.status = 304;
        reply.head = page.notModifiedHead;
    } else {
        reply.status = 200;
        reply.head = page.okHead;
        // A HEAD answer keeps the page's Content-Length and has no body.
        if (!head) reply.body = page.page->body;
    }
    return finish(reply);
}

std::string_view connectionLine(const Reply& reply) {
    if (reply.close) return "Connection: close\r\n";
    if (reply.keepAliveLine) return "Connection: keep-alive\r\n";
    return {};
}

std::string replyBytes(const Reply& reply, std::string_view date) {
    std::string bytes(reply.head);
    bytes += "Date: ";
    bytes += date;
    bytes += "\r\n";
    bytes += connectionLine(reply);
    bytes += "\r\n";
    bytes += reply.body;
    return bytes;
}

}  // namespace zk::report
