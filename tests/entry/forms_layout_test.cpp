// The entry program's forms and the viewer's screens on the same data file:
// where a form shows what a screen shows, each label and value stands in the
// same cells of the same window. The screen is taken where it has drawn all
// of its fields, the form as it opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/loader.h"
#include "entry/forms/entry_form.h"
#include "entry/forms/entry_program.h"
#include "scoring/score_competition.h"
#include "screens/screens.h"
#include "support/data_files.h"
#include "support/key_scripts.h"
#include "support/texts.h"
#include "text/cp852.h"
#include "tui/headless_console.h"
#include "tui/keys.h"

namespace zk::entry {
namespace {

using namespace zk::test;

using Keys = std::vector<int>;

// A menu's row from its first: Home, Down row - 1 times, Enter.
Keys menuRow(int row) {
    Keys keys{ext(key::Home)};
    for (int i = 1; i < row; ++i) keys.push_back(ext(key::Down));
    keys.push_back(key::Enter);
    return keys;
}

std::string demoFile() { return std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat"; }

// Rows of the window's columns 33..78 as UTF-8, one line each.
std::string windowRows(const ScreenModel& screen, const std::vector<int>& rows) {
    std::string text;
    for (int row : rows) text += std::to_string(row) + ": " + textOf(screen, 33, row, 46) + "\n";
    return text;
}

struct SameCellsCase {
    const char* name;
    // The viewer's screen on the loaded and scored demo competition, and
    // the keys it reads.
    std::function<void(Toolkit&, Competition&, const Cp852Text&)> screen;
    Keys screenKeys;
    std::size_t screenRead;  // the key read at which its fields are all drawn
    Keys formKeys;           // from the entry program's day menu to the form
    std::vector<int> rows;   // the console rows compared
    const char* label;       // one of the labels they show (UTF-8)
};

void PrintTo(const SameCellsCase& c, std::ostream* os) { *os << c.name; }

std::vector<int> rowsFrom(int first, int last, std::vector<int> leftOut = {}) {
    std::vector<int> rows;
    for (int row = first; row <= last; ++row) {
        if (std::find(leftOut.begin(), leftOut.end(), row) == leftOut.end()) rows.push_back(row);
    }
    return rows;
}

// Team t's sheet of day d (t in the name order of both menus).
SameCellsCase daySheetCase(const char* name, int day, int team, const char* label) {
    return {name,
            [day, team](Toolkit& tk, Competition& comp, const Cp852Text& status) {
                ScreenContext context{tk, comp, status};
                showDaySheet(context, team, day);
            },
            Keys{' ', ' '}, 0, menuRow(day) + menuRow(team), rowsFrom(2, 23), label};
}

class FormsLayoutTest : public ::testing::TestWithParam<SameCellsCase> {};

TEST_P(FormsLayoutTest, TheFormShowsTheScreensFieldsInTheSameCells) {
    const SameCellsCase& c = GetParam();

    LoadResult load = loadCompetition(demoFile());
    ASSERT_TRUE(static_cast<bool>(load));
    const auto competition = load.takeCompetition();
    scoreCompetition(*competition);
    HeadlessConsole viewer{ConsoleRecording{false, true, false}};
    pushKeys(viewer, c.screenKeys);
    Toolkit viewerToolkit(viewer);
    viewerToolkit.initToolkit();
    const Cp852Text statusLine = cp("Zerkam 15");
    c.screen(viewerToolkit, *competition, statusLine);
    ASSERT_GT(viewer.screensAtKeyReads().size(), c.screenRead);
    const ScreenModel& shown = viewer.screensAtKeyReads()[c.screenRead];

    TempDir dir;
    std::filesystem::copy_file(demoFile(), dir.path() + "15korvex.dat");
    HeadlessConsole entry{ConsoleRecording{false, true, false}};
    pushKeys(entry, Keys{'x'} + c.formKeys + Keys{key::Esc, key::Esc, key::Esc, 'x'});
    Toolkit entryToolkit(entry);
    runEntryProgram(entryToolkit, {dir.path()});
    // The form as it opens: the first key read with the form's keys on row 25.
    const std::string keysLine = cp852::toUtf8(formKeysLine());
    const ScreenModel* opened = nullptr;
    for (const ScreenModel& screen : entry.screensAtKeyReads()) {
        if (textOf(screen, 1, 25, 80).find(keysLine) != std::string::npos) {
            opened = &screen;
            break;
        }
    }
    ASSERT_NE(opened, nullptr) << "the form did not open";

    const std::string screenRows = windowRows(shown, c.rows);
    EXPECT_NE(screenRows.find(c.label), std::string::npos) << screenRows;
    EXPECT_EQ(windowRows(*opened, c.rows), screenRows);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FormsLayoutTest,
    ::testing::Values(
        // The roster's last field is edited: all six stand drawn.
        SameCellsCase{"roster",
                      [](Toolkit& tk, Competition& comp, const Cp852Text&) { (void)showRoster(tk, comp, 2); },
                      enterKeys(6), 5, menuRow(6) + menuRow(2), rowsFrom(2, 13), "Kapitány:"},
        // Window 1 of the basic data stands whole under the first day's
        // maxima window; the form's title field (row 11) is its own.
        SameCellsCase{"basicData",
                      [](Toolkit& tk, Competition& comp, const Cp852Text& status) {
                          (void)showBasicData(tk, comp, status);
                      },
                      enterKeys(25), 9, menuRow(5), rowsFrom(2, 13, {11}), "4. nap:"},
        // The day sheet waits for its key with everything drawn; the form
        // shows the same values, the running time, the bests, the points,
        // the total and the place drawn by the sheet's own drawing.
        daySheetCase("daySheetDay1", 1, 3, "Összesen:"), daySheetCase("daySheetDay2", 2, 1, "Disco:"),
        daySheetCase("daySheetDay3", 3, 5, "Legjobb:"),
        daySheetCase("daySheetDay4WithTheFrameGame", 4, 2, "Keretjáték:")),
    [](const ::testing::TestParamInfo<SameCellsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zk::entry
