// The watching loop driven by a scripted file: changes at given moments, a
// clock that moves only as the loop waits, so that no test sleeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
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

// Changes of the file at the given moments (some of them saves that say
// they have ended), and a stop.
class ScriptedChanges : public ChangeSource {
public:
    ScriptedChanges(ScriptedTime& time, const std::deque<long long>& changes, const std::deque<long long>& saves,
                    long long stopAt)
        : time_(time), stopAt_(stopAt) {
        for (long long at : changes) events_.push_back({at, ChangeWait::Changed});
        for (long long at : saves) events_.push_back({at, ChangeWait::Saved});
        std::stable_sort(events_.begin(), events_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    ChangeWait waitForChange(std::optional<milliseconds> limit) override {
        if (++waits_ > 1000) throw std::runtime_error("the loop keeps waiting");
        // A change at the very moment a limited wait ends comes after it.
        const long long until = limit ? time_.ms + limit->count() : stopAt_;
        const bool inTime = !events_.empty() && (limit ? events_.front().first < until : events_.front().first <= until);
        if (inTime && events_.front().first < stopAt_) {
            time_.ms = std::max(time_.ms, events_.front().first);
            const ChangeWait kind = events_.front().second;
            events_.pop_front();
            return kind;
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
    std::deque<std::pair<long long, ChangeWait>> events_;
    long long stopAt_;
    int waits_ = 0;
};

struct LoopCase {
    std::string name;
    std::deque<long long> changes;  // ms
    std::deque<long long> saves;    // ms, saves that say they have ended
    long long stopAt;
    // Why an attempt at the given ms fails; none: every attempt succeeds.
    std::function<std::string(long long)> problemAt;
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
    const auto failsUntil = [](long long end, std::string problem) {
        return [end, problem](long long ms) { return ms < end ? problem : std::string(); };
    };
    const LoopCase cases[] = {
        {"one change", {1000}, {}, 5000, nullptr, {1200}, {wrote("00:00:01")}},
        {"a save in bursts, each under the quiet period", {1000, 1150, 1300, 1490}, {}, 5000, nullptr, {1690},
         {wrote("00:00:01")}},
        {"two saves apart", {1000, 3000}, {}, 5000, nullptr, {1200, 3200}, {wrote("00:00:01"), wrote("00:00:03")}},
        {"a gap of exactly the quiet period ends the save", {1000, 1200}, {}, 5000, nullptr, {1200, 1400},
         {wrote("00:00:01"), wrote("00:00:01")}},
        {"nothing changes", {}, {}, 5000, nullptr, {}, {}},
        {"stopped in the quiet period", {1000}, {}, 1100, nullptr, {}, {}},
        {"stopped while waiting", {1000}, {}, 1201, nullptr, {1200}, {wrote("00:00:01")}},
        // Never quiet for 200 ms: written once the first change not yet in
        // the output is a second old (1000 -> 2000; the change at 2050
        // comes after, 2050 -> 3050, ...), and 200 ms after the last (8950).
        {"saves every 150 ms never starve it",
         savesEvery150ms(),
         {},
         10000,
         nullptr,
         {2000, 3050, 4100, 5150, 6200, 7250, 8300, 9150},
         {wrote("00:00:02"), wrote("00:00:03"), wrote("00:00:04"), wrote("00:00:05"), wrote("00:00:06"),
          wrote("00:00:07"), wrote("00:00:08"), wrote("00:00:09")}},
        // A save that has ended (a file renamed into place, or closed after
        // writing) is written at once, also in the middle of a quiet period.
        {"saves that have ended, at once", {}, {1000, 3000}, 5000, nullptr, {1000, 3000},
         {wrote("00:00:01"), wrote("00:00:03")}},
        {"a save ends the quiet period of a change", {1000}, {1050}, 5000, nullptr, {1050}, {wrote("00:00:01")}},
        // Tried again 100, 200, 400, 800 ms after a failure, then every
        // second, until it succeeds; told once.
        {"a save caught in the middle, then finished",
         {1000, 3000},
         {},
         9000,
         failsUntil(3000, "cut short"),
         {1200, 1300, 1500, 1900, 2700, 3200},
         {"zerkam15-report: 00:00:01: cut short" + kept, wrote("00:00:03"),
          "zerkam15-report: 00:00:03: the output is current again\n"}},
        {"the cause gone without a new save",
         {1000},
         {},
         9000,
         failsUntil(2000, "no descriptor left"),
         {1200, 1300, 1500, 1900, 2700},
         {"zerkam15-report: 00:00:01: no descriptor left" + kept, wrote("00:00:02"),
          "zerkam15-report: 00:00:02: the output is current again\n"}},
        {"a long outage, tried every second, current within one of its end",
         {1000},
         {},
         9000,
         failsUntil(6000, "gone"),
         {1200, 1300, 1500, 1900, 2700, 3700, 4700, 5700, 6700},
         {"zerkam15-report: 00:00:01: gone" + kept, wrote("00:00:06"),
          "zerkam15-report: 00:00:06: the output is current again\n"}},
        {"a save while retrying, at once",
         {},
         {1000, 1250},
         5000,
         failsUntil(1200, "cut short"),
         {1000, 1100, 1250},
         {"zerkam15-report: 00:00:01: cut short" + kept, wrote("00:00:01"),
          "zerkam15-report: 00:00:01: the output is current again\n"}},
        // A new reason is told; the retries go on a second apart.
        {"two failures in a row, one recovery",
         {1000, 5000, 9000},
         {},
         20000,
         [](long long ms) { return std::string(ms < 5000 ? "gone" : ms < 9000 ? "still gone" : ""); },
         {1200, 1300, 1500, 1900, 2700, 3700, 4700, 5200, 6200, 7200, 8200, 9200},
         {"zerkam15-report: 00:00:01: gone" + kept, "zerkam15-report: 00:00:05: still gone" + kept,
          wrote("00:00:09"), "zerkam15-report: 00:00:09: the output is current again\n"}},
        {"a failure last",
         {1000, 2000},
         {},
         9000,
         [](long long ms) { return std::string(ms >= 2000 ? "gone" : ""); },
         {1200, 2200, 2300, 2500, 2900, 3700, 4700, 5700, 6700, 7700, 8700},
         {wrote("00:00:01"), "zerkam15-report: 00:00:02: gone" + kept}},
    };
    for (const LoopCase& c : cases) {
        for (const bool quiet : {false, true}) {
            SCOPED_TRACE(c.name + (quiet ? ", --quiet" : ""));
            ScriptedTime time;
            ScriptedChanges changes(time, c.changes, c.saves, c.stopAt);
            std::vector<long long> attempts;
            std::vector<std::string> told;
            const WatchLoop loop{.changes = changes,
                                 .clock = time,
                                 .regenerate =
                                     [&] {
                                         if (attempts.size() > 100) throw std::runtime_error("attempts without end");
                                         const std::string problem = c.problemAt ? c.problemAt(time.ms) : "";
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
