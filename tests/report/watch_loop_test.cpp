// The watching loop driven by a scripted file: changes at given moments, a
// clock that moves only as the loop waits, so that no test sleeps.

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "report/watch_loop.h"

namespace zk::report {
namespace {

using std::chrono::milliseconds;

// Time in milliseconds from the start; the time of day is that much after
// midnight.
class ScriptedTime : public WatchClock {
public:
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::time_point(milliseconds(ms)); }
    std::string timeOfDay() override {
        const long long s = ms / 1000;
        char text[32];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
        return text;
    }
    long long ms = 0;
};

// Changes of the file at the given moments, and a stop.
class ScriptedChanges : public ChangeSource {
public:
    ScriptedChanges(ScriptedTime& time, std::deque<long long> changes, long long stopAt)
        : time_(time), changes_(std::move(changes)), stopAt_(stopAt) {}

    ChangeWait waitForChange(std::optional<milliseconds> limit) override {
        if (++waits_ > 1000) throw std::runtime_error("the loop keeps waiting");
        // A change at the very moment a limited wait ends comes after it.
        const long long until = limit ? time_.ms + limit->count() : stopAt_;
        const bool inTime = !changes_.empty() && (limit ? changes_.front() < until : changes_.front() <= until);
        if (inTime && changes_.front() < stopAt_) {
            time_.ms = std::max(time_.ms, changes_.front());
            changes_.pop_front();
            return ChangeWait::Changed;
        }
        if (stopAt_ <= until) {
            time_.ms = std::max(time_.ms, stopAt_);
            return ChangeWait::Stopped;
        }
        time_.ms = until;
        return ChangeWait::Quiet;
    }

private:
    ScriptedTime& time_;
    std::deque<long long> changes_;
    long long stopAt_;
    int waits_ = 0;
};

struct LoopCase {
    std::string name;
    std::deque<long long> changes;  // ms
    long long stopAt;
    std::vector<std::string> problems;  // of each attempt in turn; "" when written
    std::vector<long long> attempts;    // ms of each attempt
    std::vector<std::string> told;      // without --quiet
};

std::string wrote(const std::string& time) { return "zerkam15-report: " + time + ": wrote out.txt\n"; }

// A save every 150 ms from 1 s on, the last at 8.95 s.
std::deque<long long> savesEvery150ms() {
    std::deque<long long> changes;
    for (long long at = 1000; at <= 9000; at += 150) changes.push_back(at);
    return changes;
}

TEST(WatchLoop, WritesTheOutputOnceEachSaveHasEnded) {
    const std::string kept = "; the last good output stays\n";
    const LoopCase cases[] = {
        {"one change", {1000}, 5000, {""}, {1200}, {wrote("00:00:01")}},
        {"a save in bursts, each under the quiet period", {1000, 1150, 1300, 1490}, 5000, {""}, {1690},
         {wrote("00:00:01")}},
        {"two saves apart", {1000, 3000}, 5000, {"", ""}, {1200, 3200}, {wrote("00:00:01"), wrote("00:00:03")}},
        {"a gap of exactly the quiet period ends the save", {1000, 1200}, 5000, {"", ""}, {1200, 1400},
         {wrote("00:00:01"), wrote("00:00:01")}},
        {"nothing changes", {}, 5000, {}, {}, {}},
        {"stopped in the quiet period", {1000}, 1100, {}, {}, {}},
        {"stopped while waiting", {1000}, 1201, {""}, {1200}, {wrote("00:00:01")}},
        // Never quiet for 200 ms: written once the first change not yet in
        // the output is a second old (1000 -> 2000; the change at 2050
        // comes after, 2050 -> 3050, ...), and 200 ms after the last (8950).
        {"saves every 150 ms never starve it",
         savesEvery150ms(),
         10000,
         {"", "", "", "", "", "", "", ""},
         {2000, 3050, 4100, 5150, 6200, 7250, 8300, 9150},
         {wrote("00:00:02"), wrote("00:00:03"), wrote("00:00:04"), wrote("00:00:05"), wrote("00:00:06"),
          wrote("00:00:07"), wrote("00:00:08"), wrote("00:00:09")}},
        {"a save caught in the middle, then finished",
         {1000, 3000},
         9000,
         {"cut short", ""},
         {1200, 3200},
         {"zerkam15-report: 00:00:01: cut short" + kept, wrote("00:00:03"),
          "zerkam15-report: 00:00:03: the output is current again\n"}},
        {"two failures in a row, one recovery",
         {1000, 61000, 3662000},
         3700000,
         {"gone", "still gone", ""},
         {1200, 61200, 3662200},
         {"zerkam15-report: 00:00:01: gone" + kept, "zerkam15-report: 00:01:01: still gone" + kept,
          wrote("01:01:02"), "zerkam15-report: 01:01:02: the output is current again\n"}},
        {"a failure last", {1000, 2000}, 9000, {"", "gone"}, {1200, 2200},
         {wrote("00:00:01"), "zerkam15-report: 00:00:02: gone" + kept}},
    };
    for (const LoopCase& c : cases) {
        for (const bool quiet : {false, true}) {
            SCOPED_TRACE(c.name + (quiet ? ", --quiet" : ""));
            ScriptedTime time;
            ScriptedChanges changes(time, c.changes, c.stopAt);
            std::vector<long long> attempts;
            std::vector<std::string> told;
            const WatchLoop loop{.changes = changes,
                                 .clock = time,
                                 .regenerate =
                                     [&] {
                                         if (attempts.size() >= c.problems.size()) {
                                             throw std::runtime_error("an attempt too many");
                                         }
                                         const std::string& problem = c.problems[attempts.size()];
                                         attempts.push_back(time.ms);
                                         return Regeneration{problem.empty(), problem};
                                     },
                                 .tell = [&](const std::string& line) { told.push_back(line); },
                                 .output = "out.txt",
                                 .quiet = quiet};
            watchForChanges(loop);
            EXPECT_EQ(attempts, c.attempts);
            // --quiet keeps the lines of what went wrong and of its end.
            std::vector<std::string> expected;
            for (const std::string& line : c.told) {
                if (!quiet || line.find(": wrote ") == std::string::npos) expected.push_back(line);
            }
            EXPECT_EQ(told, expected);
        }
    }
}

}  // namespace
}  // namespace zk::report
