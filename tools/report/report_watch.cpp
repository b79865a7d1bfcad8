#include "report/report_watch.h"

#include <ctime>
#include <stdexcept>

#include "data/loader.h"
#include "data/records.h"
#include "report/file_change.h"
#include "report/network_addresses.h"
#include "report/qr_picture.h"
#include "report/results_server.h"
#include "report/served_site.h"
#include "report/report_run.h"
#include "report/stop_request.h"
#include "report/watch_loop.h"
#include "shell/standard_output.h"
#include "text/printable.h"

namespace zk::report {
namespace {

// The local clock of the messages.
class SystemWatchClock : public WatchClock {
public:
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }

    std::string timeOfDay() override {
        const std::time_t now = std::time(nullptr);
        const std::tm* local = std::localtime(&now);
        char text[16] = "??:??:??";
        if (local != nullptr) std::strftime(text, sizeof text, "%H:%M:%S", local);
        return text;
    }
};

// Why the report of a failed run was not written, as one clause: the
// message of the run without the program's name and the line end, a cut
// short data file said in words.
std::string regenerationProblem(const ReportOptions& options, int exitCode, const std::string& err) {
    if (exitCode == ReadErrorCode) {
        const std::string path = options.dataDirectory + std::string(DataFileName);
        return "the data file " + utf8::printable(path) + " is empty or not a whole number of " +
               std::to_string(RecordSize) + "-byte records (caught in the middle of a save?)";
    }
    std::string problem = err;
    if (problem.rfind("zerkam15-report: ", 0) == 0) problem.erase(0, 17);
    while (!problem.empty() && problem.back() == '\n') problem.pop_back();
    return problem;
}

}  // namespace

int watchReport(const ParsedOptions& parsed, std::string_view version) {
    catchStopRequests();
    const ReportOptions& options = parsed.options;
    // Watched from before the first report, so that a save meanwhile is
    // not missed.
    const std::unique_ptr<ChangeSource> changes =
        watchFileChanges(options.dataDirectory + std::string(DataFileName));
    SystemWatchClock clock;
    const std::string output = utf8::printable(*options.output);
    const auto tell = [](const std::string& line) { writeText(stderr, line); };
    const ReportResult first = runReport(parsed, version);
    if (first.exitCode != ExitDone) {
        writeText(stderr, first.err);
        return first.exitCode;
    }
    // Said once the first report is there: a first report that fails ends
    // the program instead.
    if (!options.quiet) {
        const std::string time = clock.timeOfDay();
        tell("zerkam15-report: " + time + ": watching " +
             utf8::printable(options.dataDirectory + std::string(DataFileName)) + ", writing " + output + "\n");
        tell(writtenLine(time, output));
    }
    const WatchLoop loop{.changes = *changes,
                         .clock = clock,
                         .regenerate =
                             [&] {
                                 const ReportResult run = runReport(parsed, version);
                                 if (run.exitCode == ExitDone) return Regeneration{true, {}};
                                 return Regeneration{false, regenerationProblem(options, run.exitCode, run.err)};
                             },
                         .tell = tell,
                         .output = output,
                         .quiet = options.quiet};
    watchForChanges(loop);
    return ExitDone;
}

int serveReport(const ParsedOptions& parsed, std::string_view version) {
    catchStopRequests();
    const ReportOptions& options = parsed.options;
    const std::unique_ptr<ChangeSource> changes =
        watchFileChanges(options.dataDirectory + std::string(DataFileName));
    SystemWatchClock clock;
    const auto tell = [](const std::string& line) { writeText(stderr, line); };
    const std::string address = options.serve->address;

    std::unique_ptr<ResultsServer> server;
    try {
        server = std::make_unique<ResultsServer>(address, static_cast<std::uint16_t>(options.serve->port));
    } catch (const std::exception& error) {
        tell("zerkam15-report: cannot serve on " + utf8::printable(address) + " port " +
             std::to_string(options.serve->port) + ": " + error.what() + "\n");
        return ExitFailed;
    }
    const int port = server->port();
    const std::vector<std::string> urls = servedUrls(address, port, roomAddresses());
    // The board shows where the phones open the pages, when they can.
    std::optional<ServedAt> served;
    if (!isLoopbackAddress(address) && !urls.empty()) served = ServedAt{urls.front(), qrCodeSvg(urls.front())};

    std::string output = "the served pages";
    if (options.output) output = utf8::printable(*options.output) + " and " + output;
    // Both the pages and the output, or the reason why not; what could not
    // be made keeps what was there.
    const auto regenerate = [&]() -> Regeneration {
        SiteBuild build = buildSite(options, served);
        if (!build.site) {
            return Regeneration{false, regenerationProblem(options, build.failure.exitCode, build.failure.err)};
        }
        server->publish(std::move(build.site));
        if (options.output) {
            const ReportResult run = runReport(parsed, version);
            if (run.exitCode != ExitDone) return Regeneration{false, regenerationProblem(options, run.exitCode, run.err)};
        }
        return Regeneration{true, {}};
    };
    // The first pages and output as one report would be: a failure ends
    // the program with its message and exit code.
    SiteBuild firstSite = buildSite(options, served);
    if (!firstSite.site) {
        tell(firstSite.failure.err);
        return firstSite.failure.exitCode;
    }
    server->publish(std::move(firstSite.site));
    if (options.output) {
        const ReportResult run = runReport(parsed, version);
        if (run.exitCode != ExitDone) {
            tell(run.err);
            return run.exitCode;
        }
    }
    server->start();
    if (!options.quiet) {
        const std::string time = clock.timeOfDay();
        const std::string local = servedUrls(isLoopbackAddress(address) ? address : "127.0.0.1", port, {}).front();
        std::string line = "zerkam15-report: " + time + ": watching " +
                           utf8::printable(options.dataDirectory + std::string(DataFileName)) + ", serving " + local;
        if (options.output) line += ", writing " + utf8::printable(*options.output);
        tell(line + "\n");
        if (isLoopbackAddress(address)) {
            tell("zerkam15-report: only this computer can open the pages; --serve 0.0.0.0:" + std::to_string(port) +
                 " serves the room\n");
        } else if (urls.empty()) {
            tell("zerkam15-report: this computer has no network address yet; the phones cannot reach it\n");
        }
        for (const std::string& url : urls) {
            if (isLoopbackAddress(address)) break;
            tell("zerkam15-report: phones open " + url + ", the projector " + url + std::string(BoardPath).substr(1) +
                 "\n");
        }
    }
    const WatchLoop loop{.changes = *changes,
                         .clock = clock,
                         .regenerate = regenerate,
                         .tell = tell,
                         .output = output,
                         .quiet = options.quiet};
    watchForChanges(loop);
    server->stop();
    return ExitDone;
}

}  // namespace zk::report
