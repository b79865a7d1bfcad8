#pragma once
// Keeping an output file current while the data file changes (--watch): the
// loop itself, apart from where its notices of a change come from, what
// time it is and what writing the output means, so that each can be given
// by a test.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace zk::report {

enum class ChangeWait {
    Changed,  // the file may have changed, and may still be being written
    Saved,    // a new file was renamed into place, or the file closed after writing
    Quiet,    // the time given passed without a change
    Stopped,  // Ctrl-C or SIGTERM asked the watching to end
};

// Notices that the watched file may have changed.
class ChangeSource {
public:
    virtual ~ChangeSource() = default;
    // Waits at most limit (with none, until a change or a stop).
    virtual ChangeWait waitForChange(std::optional<std::chrono::milliseconds> limit) = 0;
};

class WatchClock {
public:
    virtual ~WatchClock() = default;
    virtual std::chrono::steady_clock::time_point now() = 0;
    // The local time of day as messages give it, "HH:MM:SS".
    virtual std::string timeOfDay() = 0;
};

// One attempt to write the output again: written, or why not (the data file
// caught in the middle of a save or gone, the output not writable), in
// which case the output holds what it held before.
struct Regeneration {
    bool written = false;
    std::string problem;
};

// A save is taken as finished when no change has been seen for this long.
inline constexpr std::chrono::milliseconds QuietPeriod{200};
// A save that says it has ended (Saved) is taken at once; the quiet period
// is only for a writer that keeps the file open.
//
// Saves that follow each other faster than the quiet period never leave it
// quiet: the output is written anyway once the first change not yet in it
// is this old, so that it is never more than about a second (and the time
// a report takes) behind a whole data file.
inline constexpr std::chrono::milliseconds LongestWait{1000};
// An attempt that failed (a file caught in the middle of a non-atomic save,
// no descriptor left, a folder unreadable for a while) is made again after
// this, then after twice as long each time, but never more than the
// longest retry apart, until it succeeds: the output is current within
// about a second of the cause going away, with no new save needed.
inline constexpr std::chrono::milliseconds FirstRetry{100};
inline constexpr std::chrono::milliseconds LongestRetry{1000};

struct WatchLoop {
    ChangeSource& changes;
    WatchClock& clock;
    std::function<Regeneration()> regenerate;
    std::function<void(const std::string&)> tell;  // a whole line for standard error
    std::string output;  // the output's name as messages give it
    bool quiet = false;  // only what goes wrong (and its end) is told
    std::chrono::milliseconds quietPeriod = QuietPeriod;
    std::chrono::milliseconds longestWait = LongestWait;
    std::chrono::milliseconds firstRetry = FirstRetry;
    std::chrono::milliseconds longestRetry = LongestRetry;
};

// Writes the output again after every save at once, after every other
// change once the file has been quiet for the quiet period or the longest
// wait has passed since the change, and after a failed attempt again and
// again, as above; returns when a stop is asked for. Each output written is
// told with the time ("wrote FILE"), unless quiet; a failure is told with
// the time once (again only when its reason changes), and so is the first
// success after one, quiet or not.
void watchForChanges(const WatchLoop& loop);

// The line of an output written at the given time of day.
std::string writtenLine(const std::string& timeOfDay, const std::string& output);

}  // namespace zk::report
