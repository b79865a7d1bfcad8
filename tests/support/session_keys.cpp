#include "support/session_keys.h"

#include "support/key_scripts.h"
#include "tui/console.h"
#include "tui/toolkit.h"

namespace zk::test {

namespace {

const std::string kBlankRow(80, ' ');

// Console rows of the fields: the roster's and the basic data's first window
// open at row 2, the weights window at row 14.
constexpr int kRosterNameRow = 4;
constexpr int kRosterCaptainRow = 6;
constexpr int kTerrainRow = 4;
constexpr int kFirstDayRow = 6;
constexpr int kVetelColumn = 70;  // the Vétel fields lie right of it
constexpr int kTimeWeightRow = 18;
constexpr int kLastWeightRow = 21;

// Keys given at successive menu reads; each entry ends with the key that
// ends the menu.
const std::vector<std::vector<int>>& tourMenuSteps() {
    const int down = ext(key::Down), home = ext(key::Home), end = ext(key::End);
    static const std::vector<std::vector<int>> steps{
        {key::Enter},                          // day menu: day 1
        {home, key::Enter},                    // team 1's day sheet (the ranking without teams)
        {end, key::Enter},                     // the day ranking
        {key::Esc},                            // back to the day menu
        {down, down, down, key::Enter},        // day 4
        {home, key::Enter},                    // team 1's day 4 sheet
        {key::Esc},                            //
        {down, key::Enter},                    // the basic data
        {down, key::Enter},                    // the teams
        {home, key::Enter},                    // team 1's roster
        {key::Esc},                            //
        {down, key::Enter},                    // the summary
        {home, key::Enter},                    // team 1's overall sheet
        {end, key::Enter},                     // the overall ranking
        {key::Esc},                            //
        {key::Esc},                            // the day menu ends the program
    };
    return steps;
}

// Home, the text over the field's start, then Del until the rest is gone.
void retype(HeadlessConsole& con, const char* utf8, int width) {
    con.pushExtended(key::Home);
    con.pushUtf8(utf8);
    for (int i = 0; i < width; ++i) con.pushExtended(key::Del);
    con.pushKey(key::Enter);
}

}  // namespace

bool closingBoxUp(const HeadlessConsole& con) {
    return con.rowText(25) == kBlankRow && con.rowText(1) == kBlankRow && con.text(36, 9, 9) == "Zerkam 15" &&
           con.text(41, 13, 11) == "2002.07.29.";
}

bool weightsWindowUp(const HeadlessConsole& con) { return con.text(42, 16, 28) == "Versenydimenziók  súlyozása:"; }

bool blankScreen(const HeadlessConsole& con) {
    for (int row = 1; row <= ScreenModel::Rows; ++row) {
        if (con.rowText(row) != kBlankRow) return false;
    }
    return true;
}

std::string screenAt(const HeadlessConsole& con) {
    if (weightsWindowUp(con)) return "basic data weights";
    if (con.text(35, 4, 6) == "Terep:") return "basic data";
    if (con.text(36, 4, 12) == "Csapat neve:") return "roster";
    if (con.text(46, 8, 17) == "Saját:   Legjobb:") return "day sheet";
    if (con.text(47, 4, 7) == "Hozott:") return "team summary";
    const std::string title = con.rowText(2);
    if (title.find("Főösszesítő") != std::string::npos) return "overall ranking";
    if (title.find("nap (összesítő)") != std::string::npos) return "day ranking";
    return "";
}

int pushClosingKeys(HeadlessConsole& con) {
    const int row = con.model().cursorRow();
    if (weightsWindowUp(con) && row >= kTimeWeightRow && row <= kLastWeightRow) {
        con.pushExtended(key::Home);
        con.pushText(row == kTimeWeightRow ? "100"_cp852 : "000"_cp852);
        con.pushKey(key::Enter);
        return 6;
    }
    con.pushKey(key::Esc);
    return 1;
}

void Tour::step(HeadlessConsole& con, const Toolkit& toolkit) {
    const std::string screen = screenAt(con);
    if (!screen.empty()) screensSeen_.insert(screen);
    if (con.pendingKeys() != 0) return;
    const std::size_t before = con.pendingKeys();
    const int row = con.model().cursorRow();
    const int column = con.model().cursorColumn();
    const auto& steps = tourMenuSteps();

    if (toolkit.runningMenuPage()) {
        if (nextMenuStep_ < steps.size()) {
            pushKeys(con, steps[nextMenuStep_++]);
        } else {
            pushClosingKeys(con);
        }
    } else if (screen == "roster" && row == kRosterNameRow) {
        retype(con, "Javított", 20);
        ++fieldsRetyped_;
    } else if (screen == "roster" && row == kRosterCaptainRow) {
        retype(con, "Új Kapitány", 30);
        ++fieldsRetyped_;
    } else if (screen == "basic data" && row == kTerrainRow) {
        retype(con, "Mátra", 30);
        ++fieldsRetyped_;
    } else if (screen == "basic data" && row == kFirstDayRow && column < kVetelColumn) {
        retype(con, "Erdei futás", 22);
        ++fieldsRetyped_;
    } else if (screen == "basic data weights" && row >= kTimeWeightRow && row <= kLastWeightRow) {
        pushClosingKeys(con);
    } else if (screen == "roster" || screen == "basic data") {
        con.pushKey(key::Enter);
    } else {
        con.pushKey(' ');  // any key: title and closing box, sheets, lists, messages
    }
    keysPushed_ += static_cast<int>(con.pendingKeys() - before);
}

}  // namespace zk::test
