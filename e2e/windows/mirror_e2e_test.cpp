// The Windows viewer under wine and the Linux viewer side by side, each in a
// pane of its own, given the same keys: after every step of a walk through
// every screen of the demo competition the two panes hold the same cells,
// text and colours. Each step's panes are kept as text files in
// wine-screens/ of the build folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pane_comparison.h"
#include "screen_checks.h"
#include "wine_programs.h"

namespace zk::test {
namespace {

using Millis = TmuxSession::Millis;

// A key by its tmux name, or text typed as UTF-8.
struct Key {
    std::string value;
    bool typed = false;
};
Key text(const std::string& utf8) { return {utf8, true}; }

struct Step {
    std::string name;  // of the screen it leads to
    std::vector<Key> keys;
};

std::vector<Key> repeated(const std::string& name, int times) { return std::vector<Key>(times, Key{name}); }

// Day menu rows: 1-4 the days, 5 the basic data, 6 the teams, 7 the summary.
const std::vector<Step>& walk() {
    static const std::vector<Step> steps = {
        {"title", {}},
        {"main-window-day-menu", {{"Enter"}}},
        {"day-menu-down", {{"Down"}}},
        {"day-menu-end", {{"End"}}},
        {"day-menu-up", {{"Up"}}},
        {"day-menu-home", {{"Home"}}},
        {"team-menu-day-1", {{"Enter"}}},
        {"team-menu-page-down", {{"PageDown"}}},
        {"team-menu-page-up", {{"PageUp"}}},
        {"team-menu-end", {{"End"}}},
        {"team-menu-letter-o-umlaut", {text("ö")}},
        {"team-menu-letter-u-umlaut", {text("ü")}},
        {"team-menu-letter-z", {text("z")}},
        {"day-sheet-zebra-day-1", {{"Enter"}}},
        {"team-menu-after-day-sheet", {{"Enter"}}},
        {"day-ranking-1", {{"End"}, {"Enter"}}},
        {"day-menu-after-day-1", {{"Enter"}, {"Escape"}}},
        {"team-menu-day-2", {{"Down"}, {"Enter"}}},
        {"message-yeti-disqualified-day-2", {text("y"), {"Enter"}}},
        {"day-sheet-yeti-day-2", {{"Enter"}}},
        {"team-menu-after-yeti", {{"Enter"}}},
        {"day-ranking-2", {{"End"}, {"Enter"}}},
        {"day-menu-after-day-2", {{"Enter"}, {"Escape"}}},
        {"team-menu-day-3", {{"Down"}, {"Enter"}}},
        {"message-vadasz-partial-day-3", {text("v"), {"Enter"}}},
        {"team-menu-after-vadasz", {{"Enter"}}},
        {"day-ranking-3", {{"End"}, {"Enter"}}},
        {"day-menu-after-day-3", {{"Enter"}, {"Escape"}}},
        {"team-menu-day-4", {{"Down"}, {"Enter"}}},
        {"day-sheet-solyom-frame-game-day-4", {text("s"), {"Enter"}}},
        {"team-menu-after-frame-game", {{"Enter"}}},
        {"day-ranking-4", {{"End"}, {"Enter"}}},
        {"day-menu-after-day-4", {{"Enter"}, {"Escape"}}},
        {"basic-data-terrain", {{"Down"}, {"Enter"}}},
        {"basic-data-day-2-renamed", {{"Enter"}, {"Enter"}, {"Enter"}, text("Mezei")}},
        {"basic-data-weights-day-1", repeated("Enter", 6)},
        {"message-weights-not-100",
         {text("34"), {"Enter"}, {"Enter"}, text("66"), {"Enter"}, text("1"), {"Enter"}}},
        {"basic-data-weights-day-1-again", {{"Enter"}}},
        {"basic-data-weights-day-2", {{"Enter"}, {"Enter"}, {"Enter"}, text("0"), {"Enter"}}},
        {"day-menu-after-basic-data", repeated("Enter", 12)},
        {"team-menu-teams", {{"Down"}, {"Enter"}}},
        {"roster-zebra", {text("z"), {"Enter"}}},
        {"roster-name-typed", {text("  Hiúz")}},
        {"roster-last-member", repeated("Enter", 5)},
        {"team-menu-after-roster", {{"Enter"}}},
        {"day-sheet-renamed-day-1", {{"Escape"}, {"Home"}, {"Enter"}, {"Enter"}}},
        {"day-menu-after-renamed", {{"Enter"}, {"Escape"}}},
        {"team-menu-summary", {{"End"}, {"Enter"}}},
        {"team-summary-solyom", {text("s"), {"Enter"}}},
        {"team-menu-after-team-summary", {{"Enter"}}},
        {"overall-ranking", {{"End"}, {"Enter"}}},
        {"team-menu-after-overall-ranking", {{"Enter"}}},
        {"closing-box", {{"Escape"}, {"Escape"}}},
    };
    return steps;
}

class MirrorE2E : public WineE2E {
protected:
    void SetUp() override {
        WineE2E::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        linux_ = std::make_unique<TmuxSession>(demoCommand());
        ASSERT_NO_THROW(wine_ = startViewer({windowsDemoFolder()}));
        ASSERT_TRUE(linux_->waitFor("2002.07.29.")) << linux_->screenText();
    }

    // Waits until both programs have read every key sent and both panes
    // stand still: the animations draw a frame every 30 ms and a message
    // step every 5 ms.
    void settle() {
        ASSERT_TRUE(linux_->waitInputRead(Millis(10000)));
        ASSERT_TRUE(wine_->waitInputRead(Millis(10000)));
        ASSERT_TRUE(linux_->waitStable(Millis(10000), Millis(120))) << linux_->screenText();
        ASSERT_TRUE(wine_->waitStable(Millis(10000), Millis(120))) << wine_->screenText();
    }

    void press(const Key& key) {
        if (key.typed) {
            linux_->sendLiteral(key.value);
            wine_->sendLiteral(key.value);
        } else {
            linux_->sendKeys(key.value);
            sendKeyToWine(*wine_, key.value);
        }
        // Escape followed at once by another key would read as one sequence.
        if (key.value == "Escape") settle();
    }

    // The Windows pane as the Linux one; a pane that falls behind is given
    // a few seconds to catch up before its cells count as different.
    void expectSamePanes(const std::string& step) {
        const Grid expected = linux_->cells();
        PaneDifferences d = comparePanes(expected, wine_->cells());
        const auto end = std::chrono::steady_clock::now() + Millis(3000);
        while (d.cells != 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(Millis(50));
            d = comparePanes(expected, wine_->cells());
        }
        std::string listing;
        for (const std::string& line : d.listed) listing += "  " + line + "\n";
        EXPECT_EQ(d.cells, 0) << "step " << step << ": " << d.cells << " cells differ, the first:\n"
                              << listing << "Linux:\n"
                              << linux_->screenText() << "wine:\n"
                              << wine_->screenText();
        // The cursor: hidden in both, or shown in both at the same cell.
        const std::string cursor = "#{cursor_flag} #{cursor_x},#{cursor_y}";
        const std::string linuxCursor = linux_->paneFormat(cursor);
        const std::string wineCursor = wine_->paneFormat(cursor);
        if (linuxCursor.rfind("0 ", 0) == 0) {
            EXPECT_EQ(wineCursor.substr(0, 2), "0 ") << "step " << step << ": the cursor is shown at " << wineCursor;
        } else {
            EXPECT_EQ(wineCursor, linuxCursor) << "step " << step;
        }
        if (d.defaultColourOnly != 0) {
            RecordProperty(step + "_default_colour_cells", d.defaultColourOnly);
        }
    }

    void save(int index, const std::string& step) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d-", index);
        const std::filesystem::path dir = ZK_BINARY_DIR "/wine-screens";
        savePaneText(dir / (number + step + ".txt"), wine_->screenText());
        savePaneText(dir / (number + step + ".linux.txt"), linux_->screenText());
    }

    std::unique_ptr<TmuxSession> linux_;
    std::unique_ptr<TmuxSession> wine_;
};

TEST_F(MirrorE2E, EveryScreenOfAWalkMatchesTheLinuxViewer) {
    const std::vector<Step>& steps = walk();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        for (const Key& key : steps[i].keys) ASSERT_NO_FATAL_FAILURE(press(key));
        ASSERT_NO_FATAL_FAILURE(settle());
        save(static_cast<int>(i), steps[i].name);
        expectSamePanes(steps[i].name);
    }
    // The closing box's key ends both with 0.
    linux_->sendKeys("Enter");
    wine_->sendKeys("Enter");
    EXPECT_EQ(linux_->waitExit(), 0);
    EXPECT_EQ(wine_->waitExit(), 0);
}

}  // namespace
}  // namespace zk::test
