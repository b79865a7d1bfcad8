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
    std::vector<std::string> told;
};

TEST(WatchLoop, WritesTheOutputOnceEachSaveHasEnded) {
    const std::string kept = "; the last good output stays\n";
    const LoopCase cases[] = {
        {"one change", {1000}, 5000, {""}, {1200}, {}},
        {"a save in bursts, each under the quiet period", {1000, 1150, 1300, 1490}, 5000, {""}, {1690}, {}},
        {"two saves apart", {1000, 3000}, 5000, {"", ""}, {1200, 3200}, {}},
        {"a gap of exactly the quiet period ends the save", {1000, 1200}, 5000, {"", ""}, {1200, 1400}, {}},
        {"nothing changes", {}, 5000, {}, {}, {}},
        {"stopped in the quiet period", {1000}, 1100, {}, {}, {}},
        {"stopped while waiting", {1000}, 1201, {""}, {1200}, {}},
        {"a save caught in the middle, then finished",
         {1000, 3000},
         9000,
         {"cut short", ""},
         {1200, 3200},
         {"zerkam15-report: 00:00:01: cut short" + kept, "zerkam15-report: 00:00:03: the output is current again\n"}},
        {"two failures in a row, one recovery",
         {1000, 61000, 3662000},
         3700000,
         {"gone", "still gone", ""},
         {1200, 61200, 3662200},
         {"zerkam15-report: 00:00:01: gone" + kept, "zerkam15-report: 00:01:01: still gone" + kept,
          "zerkam15-report: 01:01:02: the output is current again\n"}},
        {"a failure last", {1000, 2000}, 9000, {"", "gone"}, {1200, 2200}, {"zerkam15-report: 00:00:02: gone" + kept}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTime time;
        ScriptedChanges changes(time, c.changes, c.stopAt);
        std::vector<long long> attempts;
        std::vector<std::string> told;
        const WatchLoop loop{
            changes, time,
            [&] {
                if (attempts.size() >= c.problems.size()) throw std::runtime_error("an attempt too many");
                const std::string& problem = c.problems[attempts.size()];
                attempts.push_back(time.ms);
                return Regeneration{problem.empty(), problem};
            },
            [&](const std::string& line) { told.push_back(line); }};
        watchForChanges(loop);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(told, c.told);
    }
}

}  // namespace
}  // namespace zk::report
