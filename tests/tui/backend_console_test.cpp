// The steps every console backend shares, driven by a backend whose input
// events are scripted and whose calls are written down: a key read presents
// the screen first, then gives the codes left from the last event or waits
// for the next one; an action goes to the backend, and the screen is
// presented again after it; a wait presents the screen and sleeps until its
// deadline (WaitDeadline, tested on its own); restoring gives the terminal back
// and leaves the exit guard.

#include "tui/backend/backend_console.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using zk::backend::BackendConsole;
using zk::backend::DecodedKey;
using zk::backend::WaitDeadline;
using Action = DecodedKey::Action;
using namespace std::chrono_literals;

class ScriptedBackend : public BackendConsole {
public:
    struct Event {
        DecodedKey key;
        int presses = 1;
        // Comes only after the deadline of the timed read that first waits
        // for it: that read gives nothing, the next one takes it.
        bool late = false;
    };
    explicit ScriptedBackend(std::vector<Event> events) : events_(events.begin(), events.end()) {}
    ~ScriptedBackend() override { restore(); }

    void toneOn(int) override {}
    void toneOff() override {}

    void takeOver() {
        log.push_back("take over");
        guardExits();
    }

    std::vector<std::string> log;
    std::vector<WaitDeadline::Clock::time_point> sleptUntil;
    std::vector<WaitDeadline::Clock::time_point> deadlines;  // of the timed waits for input
    std::size_t eventsLeft() const { return events_.size(); }

private:
    Input nextInput() override {
        if (events_.empty()) throw std::logic_error("read past the script");
        const Event e = events_.front();
        events_.pop_front();
        log.push_back("input");
        return {e.key, e.presses};
    }
    std::optional<Input> nextInputBefore(WaitDeadline::Clock::time_point deadline) override {
        deadlines.push_back(deadline);
        if (events_.empty()) throw std::logic_error("read past the script");
        if (events_.front().late) {
            events_.front().late = false;
            log.push_back("no input in time");
            return std::nullopt;
        }
        return nextInput();
    }
    void handle(Action action) override {
        switch (action) {
            case Action::Interrupt: log.push_back("handle interrupt"); break;
            case Action::Suspend: log.push_back("handle suspend"); break;
            case Action::Resize: log.push_back("handle resize"); break;
            default: log.push_back("handle something else"); break;
        }
    }
    void present() override { log.push_back("present"); }
    void sleepUntil(WaitDeadline::Clock::time_point deadline) override {
        log.push_back("sleep");
        sleptUntil.push_back(deadline);
    }
    void giveBack() override { log.push_back("give back"); }

    std::deque<Event> events_;
};

const DecodedKey kA = DecodedKey{Action::Keys, {'a', 0}, 1};
const DecodedKey kDown = DecodedKey{Action::Keys, {0, 80}, 2};
const DecodedKey kIgnored = DecodedKey{Action::Ignore, {0, 0}, 0};
DecodedKey only(Action a) { return DecodedKey{a, {0, 0}, 0}; }

struct ReadCase {
    std::string name;
    std::vector<ScriptedBackend::Event> events;
    std::vector<int> codes;         // what successive readKey calls give
    std::vector<std::string> log;   // the backend's calls meanwhile
};

TEST(BackendConsole, ReadingKeysPresentsTheScreenAndHandlesActions) {
    const std::vector<ReadCase> cases = {
        {"a letter", {{kA}}, {'a'}, {"present", "input"}},
        {"two letters: the screen is presented before each read",
         {{kA}, {kA}},
         {'a', 'a'},
         {"present", "input", "present", "input"}},
        {"an extended key: its scan code is read without waiting for input",
         {{kDown}},
         {0, 80},
         {"present", "input", "present"}},
        {"a key held down three times is read three times from one event",
         {{kA, 3}},
         {'a', 'a', 'a'},
         {"present", "input", "present", "present"}},
        {"an ignored event is passed over without presenting again",
         {{kIgnored}, {kIgnored}, {kA}},
         {'a'},
         {"present", "input", "input", "input"}},
        {"a resize is handled and the screen presented again before the next event",
         {{only(Action::Resize)}, {kA}},
         {'a'},
         {"present", "input", "handle resize", "present", "input"}},
        {"so is a suspension",
         {{only(Action::Suspend)}, {kDown}},
         {0, 80},
         {"present", "input", "handle suspend", "present", "input", "present"}},
        {"an interruption goes to the backend (whose handling ends the program)",
         {{only(Action::Interrupt)}, {kA}},
         {'a'},
         {"present", "input", "handle interrupt", "present", "input"}},
    };
    for (const ReadCase& c : cases) {
        ScriptedBackend console(c.events);
        std::vector<int> codes;
        for (std::size_t i = 0; i < c.codes.size(); ++i) codes.push_back(console.readKey());
        EXPECT_EQ(codes, c.codes) << c.name;
        EXPECT_EQ(console.log, c.log) << c.name;
        EXPECT_EQ(console.eventsLeft(), 0u) << c.name;
    }
}

TEST(BackendConsole, AWaitPresentsTheScreenThenSleepsUntilItsDeadline) {
    ScriptedBackend console({});
    const auto before = WaitDeadline::Clock::now();
    console.wait(30);
    const auto after = WaitDeadline::Clock::now();
    EXPECT_EQ(console.log, (std::vector<std::string>{"present", "sleep"}));
    ASSERT_EQ(console.sleptUntil.size(), 1u);
    EXPECT_GE(console.sleptUntil[0], before + 30ms);
    EXPECT_LE(console.sleptUntil[0], after + 30ms);
}

TEST(BackendConsole, AWaitOfNothingSleepsUntilNow) {
    for (int milliseconds : {0, -5}) {
        ScriptedBackend console({});
        const auto before = WaitDeadline::Clock::now();
        console.wait(milliseconds);
        const auto after = WaitDeadline::Clock::now();
        ASSERT_EQ(console.sleptUntil.size(), 1u) << milliseconds;
        EXPECT_GE(console.sleptUntil[0], before) << milliseconds;
        EXPECT_LE(console.sleptUntil[0], after) << milliseconds;
    }
}

// A key read with a time limit: the codes left from the last event first,
// without waiting; then one wait for an event until the deadline; an
// action handled on the way as readKey handles it; nothing when no event
// came in time, the event then read by the next call.
TEST(BackendConsole, ATimedReadGivesWhatWasTypedOrNothingOnceItsTimeIsOver) {
    using Event = ScriptedBackend::Event;
    struct Case {
        std::string name;
        std::vector<Event> events;
        std::vector<std::optional<int>> reads;  // successive readKeyWithin(100)
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"a key typed in time", {{kA}}, {'a'}, {"present", "input"}},
        {"nothing in time, then the key",
         {{kA, 1, true}},
         {std::nullopt, 'a'},
         {"present", "no input in time", "present", "input"}},
        {"the scan code of an extended key without a wait",
         {{kDown}},
         {0, 80},
         {"present", "input", "present"}},
        {"a resize handled within the wait",
         {{only(Action::Resize)}, {kA, 1, true}},
         {std::nullopt, 'a'},
         {"present", "input", "handle resize", "present", "no input in time", "present", "input"}},
        {"a key held down: its presses one by one",
         {{kA, 3}},
         {'a', 'a', 'a'},
         {"present", "input", "present", "present"}},
    };
    for (const Case& c : cases) {
        ScriptedBackend console(c.events);
        std::vector<std::optional<int>> reads;
        for (std::size_t i = 0; i < c.reads.size(); ++i) reads.push_back(console.readKeyWithin(100));
        EXPECT_EQ(reads, c.reads) << c.name;
        EXPECT_EQ(console.log, c.log) << c.name;
        EXPECT_EQ(console.eventsLeft(), 0u) << c.name;
    }
}

TEST(BackendConsole, ATimedReadWaitsUntilItsTimeFromNow) {
    ScriptedBackend console({{kA, 1, true}});
    const auto before = WaitDeadline::Clock::now();
    EXPECT_EQ(console.readKeyWithin(250), std::nullopt);
    const auto after = WaitDeadline::Clock::now();
    ASSERT_EQ(console.deadlines.size(), 1u);
    EXPECT_GE(console.deadlines[0], before + 250ms);
    EXPECT_LE(console.deadlines[0], after + 250ms);

    // A limit below nothing is no wait: only what is there already.
    ScriptedBackend now({{kA, 1, true}});
    EXPECT_EQ(now.readKeyWithin(-7), std::nullopt);
    const auto last = WaitDeadline::Clock::now();
    ASSERT_EQ(now.deadlines.size(), 1u);
    EXPECT_GE(now.deadlines[0], after);
    EXPECT_LE(now.deadlines[0], last);
}

TEST(BackendConsole, RestoringGivesTheTerminalBackEachTime) {
    ScriptedBackend console({});
    console.takeOver();
    console.restore();
    console.restore();
    EXPECT_EQ(console.log, (std::vector<std::string>{"take over", "give back", "give back"}));
}

}  // namespace
