#include "report/served_site.h"

#include <filesystem>

#include <boost/asio/ip/address.hpp>

#include <atomic>

#include "data/loader.h"
#ifdef _WIN32
#include "data/windows_path.h"
#endif
#include "report/html_report.h"

namespace zk::report {
namespace {

constexpr std::string_view kHtmlType = "text/html; charset=utf-8";
constexpr std::string_view kCsvType = "text/csv; charset=utf-8";
constexpr std::string_view kStateType = "text/plain; charset=utf-8";

// The state of a site: new with every build of it, so that a page made
// from one build tells it from any other (the time alone could repeat
// within a clock tick).
std::string newState(std::chrono::system_clock::time_point made) {
    static std::atomic<unsigned long long> builds{0};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(made.time_since_epoch()).count();
    return std::to_string(ms) + "-" + std::to_string(++builds);
}

// When the data file was last saved: the time of the data the pages show
// (now, should the system not say).
std::chrono::system_clock::time_point dataSavedAt(const std::string& path) {
    std::error_code error;
#ifdef _WIN32
    const std::filesystem::path file(windowsPath(path));
#else
    const std::filesystem::path file(path);
#endif
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) return std::chrono::system_clock::now();
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(written));
}

}  // namespace

const ReportFormat* boardFormat() {
    for (const ReportFormat& format : reportFormats()) {
        if (format.name == "board") return &format;
    }
    return nullptr;
}

SiteBuild buildSite(const ReportOptions& options, const std::optional<ServedAt>& served) {
    SiteBuild build;
    LoadedReport loaded = loadForReport(options);
    if (!loaded.competition) {
        build.failure = std::move(loaded.failure);
        return build;
    }
    Competition& competition = *loaded.competition;
    const int refresh = options.refreshSeconds.value_or(WatchRefreshSeconds);
    auto site = std::make_shared<ServedSite>();
    // The state changes with every build; Last-Modified is the data file's
    // last save, the time of the data the pages show.
    const std::string state = newState(std::chrono::system_clock::now());
    site->made = dataSavedAt(dataFilePath(options.dataDirectory));
    const auto add = [&](std::string path, std::string_view type, const ReportPage& page) {
        site->pages.emplace(std::move(path), servedPage(std::string(type), writeReport(competition, page)));
    };
    const auto page = [&](OutputFormat format) {
        ReportPage made;
        made.format = format;
        if (reportFormat(format).refreshes) {
            made.refreshSeconds = refresh;
            made.liveState = state;
        }
        made.decimalPoint = options.decimalPoint;
        made.served = served;
        return made;
    };
    // The results page leaves the team sheets to the teams' own pages, so
    // that a phone loads the rankings alone.
    ReportPage results = page(OutputFormat::Html);
    results.sheetsApart = true;
    add(std::string(ResultsPath), kHtmlType, results);
    if (const ReportFormat* board = boardFormat()) {
        ReportPage boardPage = page(board->format);
        boardPage.light = options.light;
        add(std::string(BoardPath), kHtmlType, boardPage);
    }
    for (int team = 1; team <= competition.teamCount; ++team) {
        ReportPage teamPage = page(OutputFormat::Html);
        teamPage.teams = {team};
        teamPage.backLink = std::string(ResultsPath);
        teamPage.served.reset();
        add(std::string(TeamPathPrefix) + std::to_string(team), kHtmlType, teamPage);
    }
    add(std::string(CsvPath), kCsvType, page(OutputFormat::Csv));
    site->pages.emplace(std::string(LiveStatePath), servedPage(std::string(kStateType), state));
    build.site = std::move(site);
    return build;
}

std::vector<std::string> servedUrls(const std::string& address, int port, const std::vector<std::string>& room) {
    boost::system::error_code error;
    const auto ip = boost::asio::ip::make_address(address, error);
    const auto url = [port](const std::string& host) {
        return "http://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
               std::to_string(port) + "/";
    };
    if (!error && ip.is_unspecified()) {
        std::vector<std::string> urls;
        for (const std::string& host : room) urls.push_back(url(host));
        return urls;
    }
    return {url(address)};
}

bool isLoopbackAddress(const std::string& address) {
    boost::system::error_code error;
    const auto ip = boost::asio::ip::make_address(address, error);
    return !error && ip.is_loopback();
}

}  // namespace zk::report
