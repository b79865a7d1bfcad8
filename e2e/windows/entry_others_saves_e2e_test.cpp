// zerkam15-entry of the Windows build under wine, standing in Sas's day 1
// form, while the Linux zerkam15-entry on the same folder saves: the
// Windows program's key read with a time limit lets it look at the others'
// saves while its judge does not type. Its form takes the start time the
// other saved, marked (yellow on black), keeps the tasks count its judge is
// typing, and tells on row 25 that one other station saved; its save then
// holds both, and the journal names both stations. Back in the team menu, a
// team the other renames shows renamed without a key pressed.
//
// How long the wine program took to show each save, from the other's F2 to
// the wine pane showing it as this test's wait saw it, is printed (never
// asserted).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/loader.h"
#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/test_time.h"
#include "support/texts.h"
#include "wine_programs.h"

namespace zk::test {
namespace {

using Millis = TmuxSession::Millis;
using Clock = std::chrono::steady_clock;
constexpr Millis kScreenTimeout(30000);

// Where the value of a field stands: the 1-based column and row of its
// first cell (after the label and the spaces the form pads it with), and
// the value's cells as the pane shows them; nothing when the label is not
// on the pane.
struct FieldPlace {
    int column = 0;
    int row = 0;
    std::string shown;
};

std::optional<FieldPlace> fieldAfter(TmuxSession& s, const std::string& label, int length) {
    const std::vector<std::string> rows = s.screen();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::size_t at = rows[row].find(label);
        if (at == std::string::npos) continue;
        const std::size_t value = rows[row].find_first_not_of(' ', at + label.size());
        if (value == std::string::npos) return std::nullopt;
        const int column = utf8Length(rows[row].substr(0, value)) + 1;
        return FieldPlace{column, static_cast<int>(row) + 1, s.text(column, static_cast<int>(row) + 1, length)};
    }
    return std::nullopt;
}

std::string valueAfter(TmuxSession& s, const std::string& label, int length) {
    const std::optional<FieldPlace> field = fieldAfter(s, label, length);
    return field ? field->shown : "(no " + label + " on the pane)";
}

// Until the field right of the label shows the value; false at the timeout.
bool waitForValue(TmuxSession& s, const std::string& label, const std::string& value) {
    const auto end = Clock::now() + scaled(kScreenTimeout);
    while (Clock::now() < end) {
        if (valueAfter(s, label, utf8Length(value)) == value) return true;
        std::this_thread::sleep_for(Millis(10));
    }
    return false;
}

void report(const char* what, Millis taken) {
    std::printf("[  TIMING  ] %s: %lld ms\n", what, static_cast<long long>(taken.count()));
    ::testing::Test::RecordProperty(what, std::to_string(taken.count()));
}

class WineEntryOthersSaves : public WineE2E {
protected:
    void SetUp() override {
        WineE2E::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(std::filesystem::exists(windowsProgram("zerkam15-entry.exe")))
            << windowsProgram("zerkam15-entry.exe") << " is not built (make windows)";
        writeDataFile(dir_.path(), plainCompetitionRecord(), {namedTeam("Sas"), namedTeam("Zebra")});
    }

    // Keys to either program: by tmux name, to wine's console as it reads them.
    using SendKey = void (*)(TmuxSession&, const std::string&);
    static void toWine(TmuxSession& s, const std::string& key) { sendKeyToWine(s, key); }
    static void toLinux(TmuxSession& s, const std::string& key) { s.sendKeys(key); }

    // From the title box to Sas's day 1 form, each key waiting for its screen.
    static void openSasDay1(TmuxSession& s, SendKey key) {
        key(s, "Enter");  // the title box
        ASSERT_TRUE(s.waitFor("Versenynap", kScreenTimeout)) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        key(s, "Enter");  // day 1
        ASSERT_TRUE(s.waitFor("Csapat ═", kScreenTimeout)) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        key(s, "Enter");  // Sas, the first
        ASSERT_TRUE(s.waitFor("Sas (1. nap)", kScreenTimeout)) << s.screenText();
        ASSERT_TRUE(s.waitFor("F2: mentés", kScreenTimeout)) << s.screenText();
        ASSERT_TRUE(s.waitStable());
    }

    TempDir dir_;
};

std::string trimmedRow(TmuxSession& s, int row) {
    std::string text = s.text(1, row, 80);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string cursorOf(TmuxSession& s) { return s.paneFormat("#{cursor_x},#{cursor_y}"); }

TEST_F(WineEntryOthersSaves, TheOpenFormAndTheMenuShowWhatTheOtherSaved) {
    std::unique_ptr<TmuxSession> wine;
    ASSERT_NO_THROW(wine = startUnderWine(wineSetup(), windowsProgram("zerkam15-entry.exe"),
                                          {"--station", "cel", windowsPath(dir_.path())}, "2002.07.29."));
    TmuxSession linux(commandLine(builtProgram("zerkam15-entry"), {"--station", "rajt", dir_.path()}));
    ASSERT_TRUE(linux.waitFor("2002.07.29.", kScreenTimeout)) << linux.screenText();
    ASSERT_TRUE(linux.waitStable());
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*wine, toWine));
    ASSERT_NO_FATAL_FAILURE(openSasDay1(linux, toLinux));

    // The wine judge types the tasks count (after the three times, the
    // Vétel count and the two flags) and stays in the field.
    for (int i = 0; i < 6; ++i) {
        sendKeyToWine(*wine, "Enter");
        ASSERT_TRUE(wine->waitStable());
    }
    wine->sendLiteral("7");
    ASSERT_TRUE(wine->waitStable());
    ASSERT_EQ(valueAfter(*wine, "Feladatok:", 2), "7 ") << wine->screenText();
    const std::string typingAt = cursorOf(*wine);
    EXPECT_EQ(valueAfter(*wine, "Rajtidő:", 8), "00:00:00") << wine->screenText();

    // The other saves the start time.
    linux.sendLiteral("08:00:00");
    ASSERT_TRUE(linux.waitStable());
    linux.sendKeys("F2");
    const auto othersSave = Clock::now();
    ASSERT_TRUE(waitForValue(*wine, "Rajtidő:", "08:00:00")) << wine->screenText();
    report("from the other's F2 to the wine form showing its start time",
           std::chrono::duration_cast<Millis>(Clock::now() - othersSave));
    ASSERT_TRUE(linux.waitFor("Mentve", kScreenTimeout)) << linux.screenText();

    // The row as the form draws it after taking the value: marked, and the
    // note on row 25.
    ASSERT_TRUE(wine->waitFor("1 másik gép mentett azóta", kScreenTimeout)) << wine->screenText();
    ASSERT_TRUE(wine->waitStable());
    const std::optional<FieldPlace> start = fieldAfter(*wine, "Rajtidő:", 8);
    ASSERT_TRUE(start.has_value()) << wine->screenText();
    const Grid g = wine->cells();
    for (int column = start->column; column < start->column + 8; ++column) {
        const TmuxCell& cell = g[static_cast<std::size_t>(start->row - 1)][static_cast<std::size_t>(column - 1)];
        EXPECT_EQ(cell.foreground, ansiOfPcColour(Yellow)) << "foreground at " << column << "," << start->row;
        // Wine's console writes a black background as the terminal's default.
        EXPECT_TRUE(cell.background == ansiOfPcColour(Black) || cell.background == -1)
            << "background " << cell.background << " at " << column << "," << start->row;
    }
    EXPECT_TRUE(endsWith(trimmedRow(*wine, 25), "1 másik gép mentett azóta")) << trimmedRow(*wine, 25);
    // What the wine judge is typing stays, and so does the cursor in it.
    EXPECT_EQ(valueAfter(*wine, "Feladatok:", 2), "7 ") << wine->screenText();
    EXPECT_EQ(cursorOf(*wine), typingAt);

    // The wine judge saves: the file holds both, the journal names both.
    sendKeyToWine(*wine, "F2");
    ASSERT_TRUE(wine->waitFor("Mentve", kScreenTimeout)) << wine->screenText();
    ASSERT_TRUE(wine->waitFor("Csapat ═", kScreenTimeout)) << wine->screenText();
    ASSERT_NO_FATAL_FAILURE(expectSasSavedByBothJudges(dir_.path(), "08:00:00", 7, "rajt", "cel"));
    ASSERT_TRUE(wine->waitStable());

    // The other renames Zebra, through its team list: Escape to the day
    // menu, down past the four days and the basic data to the teams.
    linux.sendKeys("Escape");
    ASSERT_TRUE(linux.waitStable());
    for (int i = 0; i < 5; ++i) linux.sendKeys("Down");
    ASSERT_TRUE(linux.waitStable());
    linux.sendKeys("Enter");
    ASSERT_TRUE(linux.waitFor("Ins: új csapat", kScreenTimeout)) << linux.screenText();
    ASSERT_TRUE(linux.waitStable());
    linux.sendKeys("Down");
    ASSERT_TRUE(linux.waitStable());
    linux.sendKeys("Enter");
    ASSERT_TRUE(linux.waitFor("Csapat neve:", kScreenTimeout)) << linux.screenText();
    ASSERT_TRUE(linux.waitStable());
    ASSERT_EQ(valueAfter(linux, "Csapat neve:", 5), "Zebra") << linux.screenText();
    linux.sendLiteral("Bagoly");
    ASSERT_TRUE(linux.waitStable());

    // The wine program stands in its team menu, no key pressed: the new
    // name comes first, in name order, and the old one is gone.
    const std::string menuBefore = wine->screenText();
    ASSERT_NE(menuBefore.find("║Zebra"), std::string::npos) << menuBefore;
    linux.sendKeys("F2");
    const auto renamed = Clock::now();
    ASSERT_TRUE(wine->waitFor("║Bagoly", kScreenTimeout)) << wine->screenText();
    report("from the other's F2 to the wine team menu showing the new name",
           std::chrono::duration_cast<Millis>(Clock::now() - renamed));
    ASSERT_TRUE(wine->waitStable());
    EXPECT_EQ(wine->text(4, 12, 6), "Bagoly") << wine->screenText();
    EXPECT_EQ(wine->text(4, 13, 3), "Sas") << wine->screenText();
    EXPECT_EQ(wine->screenText().find("Zebra"), std::string::npos) << wine->screenText();
}

}  // namespace
}  // namespace zk::test
