#include "report/report_watch.h"

#include <ctime>

#include "data/loader.h"
#include "data/records.h"
#include "report/file_change.h"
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
    const auto tell = [](const std::string& line) { writeWhole(stderr, line); };
    const ReportResult first = runReport(parsed, version);
    if (first.exitCode != ExitDone) {
        writeWhole(stderr, first.err);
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

}  // namespace zk::report
