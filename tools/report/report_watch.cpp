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
#include "text/messages.h"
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
        return fillIn(tr("the data file {0} is empty or not a whole number of {1}-byte records (caught in the middle "
                         "of a save?)"),
                      {utf8::printable(path), std::to_string(RecordSize)});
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
        tell("zerkam15-report: " +
             fillIn(tr("{0}: watching {1}, writing {2}"),
                    {time, utf8::printable(options.dataDirectory + std::string(DataFileName)), output}) +
             "\n");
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
        tell("zerkam15-report: " +
             fillIn(tr("cannot serve on {0} port {1}: {2}"),
                    {utf8::printable(address), std::to_string(options.serve->port), error.what()}) +
             "\n");
        return ExitFailed;
    }
    const int port = server->port();
    const std::vector<std::string> urls = servedUrls(address, port, roomAddresses());
    // The board shows where the phones open the pages, when they can.
    std::optional<ServedAt> served;
    if (!isLoopbackAddress(address) && !urls.empty()) served = ServedAt{urls.front(), qrCodeSvg(urls.front()), {}};
    if (isLoopbackAddress(address)) served = ServedAt{{}, {}, port};

    const std::string output = options.output
                                   ? fillIn(tr("{0} and the served pages"), {utf8::printable(*options.output)})
                                   : std::string(tr("the served pages"));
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
        const std::string watched = utf8::printable(options.dataDirectory + std::string(DataFileName));
        tell("zerkam15-report: " +
             (options.output ? fillIn(tr("{0}: watching {1}, serving {2}, writing {3}"),
                                      {time, watched, local, utf8::printable(*options.output)})
                             : fillIn(tr("{0}: watching {1}, serving {2}"), {time, watched, local})) +
             "\n");
        if (isLoopbackAddress(address)) {
            tell("zerkam15-report: " +
                 fillIn(tr("only this computer can open the pages; --serve 0.0.0.0:{0} serves the room"),
                        {std::to_string(port)}) +
                 "\n");
        } else if (urls.empty()) {
            tell(std::string("zerkam15-report: ") +
                 tr("this computer has no network address yet; the phones cannot reach it") + "\n");
        }
        for (const std::string& url : urls) {
            if (isLoopbackAddress(address)) break;
            tell("zerkam15-report: " +
                 fillIn(tr("phones open {0}, the projector {1}"), {url, url + std::string(BoardPath).substr(1)}) +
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
