// The entry program on the headless console: whole sessions as tables of
// keys, from the title box to the closing box, over a folder of the test's
// own; what row 25 showed while keys were read, the beeps sounded and the
// data file left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "data/loader.h"
#include "entry/data_document.h"
#include "entry/data_store.h"
#include "entry/folder_lock.h"
#include "entry/forms/entry_program.h"
#include "entry/forms/entry_screens.h"
#include "entry/store_fixtures.h"
#include "journal/journal.h"
#include "support/program_run.h"
#include "text/cp852.h"
#include "support/data_files.h"
#include "support/key_scripts.h"
#include "support/texts.h"
#include "tui/headless_console.h"
#include "tui/keys.h"

namespace zk::entry {
namespace {

using namespace zk::test;
using zk::entry::test::readBytes;

using Keys = std::vector<int>;

Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Keys typed(const char* utf8) {
    Keys keys;
    for (char ch : cp(utf8).bytes()) keys.push_back(static_cast<unsigned char>(ch));
    return keys;
}

const int Down = ext(key::Down), Up = ext(key::Up), Home = ext(key::Home), Ins = ext(key::Ins),
          Del = ext(key::Del), F2 = ext(key::F2), ShiftTab = ext(key::ShiftTab);
constexpr int Enter = key::Enter, Esc = key::Esc, Tab = key::Tab;

// The day menu's rows from its first: Down n times, then Enter.
Keys dayRow(int row) {
    Keys keys{Home};
    for (int i = 1; i < row; ++i) keys.push_back(Down);
    keys.push_back(Enter);
    return keys;
}
// The team menu's row (1 from the top) chosen with Enter.
Keys teamRow(int row) { return dayRow(row); }

// Another station's save into the folder: its program opens the file,
// makes its edit and saves.
void anotherStationSaves(const TempDir& dir, const std::function<void(DataDocument&)>& edit,
                         const std::string& station = {}) {
    DataStore other(dir.path());
    if (!station.empty()) other.setStation(station);
    ASSERT_TRUE(other.open().ok());
    edit(other.document());
    ASSERT_TRUE(other.save().ok());
}

// The start (the title box's key), then the session's keys, then the
// closing box's key.
struct Session {
    HeadlessConsole console{ConsoleRecording{false, true, false}};
    ProgramResult result;
    std::vector<std::string> row25;  // row 25 at every key read

    Session(const std::string& folder, const Keys& keys, std::function<void(HeadlessConsole&)> hook = {})
        : Session(std::vector<std::string>{folder}, keys, std::move(hook)) {}
    Session(const std::vector<std::string>& args, const Keys& keys, std::function<void(HeadlessConsole&)> hook = {}) {
        pushKeys(console, Keys{'x'} + keys + Keys{'x'});
        if (hook) {
            console.beforeKeyRead = [this, hook] { hook(console); };
        }
        Toolkit toolkit(console);
        try {
            result = runEntryProgram(toolkit, args);
        } catch (const KeysExhausted&) {
            ADD_FAILURE() << "the program read more keys than the script holds; screen:\n" << console.screenText();
        }
        for (const ScreenModel& screen : console.screensAtKeyReads()) row25.push_back(textOf(screen, 1, 25, 80));
        EXPECT_EQ(console.pendingKeys(), 0u) << "keys left over; screen:\n" << console.screenText();
    }

    // Row 25 showed the text (UTF-8) at some key read.
    bool shown(const std::string& text) const {
        for (const std::string& row : row25) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The error beeps: three tones each.
    int beeps() const {
        int tones = 0;
        for (const ConsoleEvent& e : console.events()) tones += e.kind == ConsoleEvent::Kind::ToneOn;
        return tones / 3;
    }
};

std::string dataFile(const TempDir& dir) { return dir.path() + "15korvex.dat"; }

std::unique_ptr<Competition> loaded(const TempDir& dir) {
    LoadResult load = loadCompetition(dataFile(dir));
    EXPECT_TRUE(static_cast<bool>(load));
    return load ? load.takeCompetition() : std::make_unique<Competition>();
}

// A new competition's keys: the question's i, then the teams row and Insert.
const Keys NewCompetition{'i'};
const Keys TeamsMenu = dayRow(6);
const Keys LeaveMenus{Esc, Esc};

TEST(EntryProgram, ANewCompetitionDeclinedWritesNothing) {
    TempDir dir;
    Session s(dir.path(), Keys{'n'});
    EXPECT_TRUE(s.shown("Nincs adatállomány. Létrehozzam? (i/n)"));
    EXPECT_EQ(s.result.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(dataFile(dir)));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "15korvex.bak"));
    // The folder as it was: no lock file either, nothing at all.
    EXPECT_EQ(zk::entry::test::filesIn(dir.path()), std::set<std::string>{});
}

TEST(EntryProgram, ANewCompetitionLeftWithoutASaveWritesNothing) {
    TempDir dir;
    Session s(dir.path(), NewCompetition + Keys{Esc});
    EXPECT_TRUE(s.shown("Zerkam 15 adatbevitel"));
    EXPECT_FALSE(s.shown("Zerkam 15 kiértékelés"));
    EXPECT_FALSE(std::filesystem::exists(dataFile(dir)));
}

TEST(EntryProgram, InsertedTeamsAreSavedByTheirRosterForm) {
    TempDir dir;
    const Keys keys = NewCompetition + TeamsMenu +
                      Keys{Ins} + typed("Zebra") + Keys{Enter} + typed("Kiss Anna") + Keys{Tab} + typed("Nagy Béla") +
                      Keys{F2} +
                      Keys{Ins} + typed("Alfa") + Keys{F2} +
                      // Esc on a new team asks; n drops it.
                      Keys{Ins} + typed("Béta") + Keys{Esc, 'n'} + LeaveMenus;
    Session s(dir.path(), keys);
    EXPECT_TRUE(s.shown("Enter/Tab: következő  Shift-Tab/Fel: előző  F2: mentés  Esc: bezárás"));
    EXPECT_TRUE(s.shown("Mentsem a változásokat? (i/n)"));
    const std::vector<std::uint8_t> bytes = readBytes(dataFile(dir));
    ASSERT_EQ(bytes.size(), 3 * RecordSize);
    // File order: the order of the saves.
    TeamRecord zebra, alfa;
    decodeRecord(bytes.data() + RecordSize, zebra);
    decodeRecord(bytes.data() + 2 * RecordSize, alfa);
    EXPECT_EQ(cp852::toUtf8(zebra.teamName.text()), "Zebra");
    EXPECT_EQ(cp852::toUtf8(zebra.persons[1].text()), "Kiss Anna");
    EXPECT_EQ(cp852::toUtf8(zebra.persons[2].text()), "Nagy Béla");
    EXPECT_EQ(cp852::toUtf8(zebra.persons[3].text()), "-");
    EXPECT_EQ(cp852::toUtf8(alfa.teamName.text()), "Alfa");
    // Record 0 of a new competition: the maxima 25 on every day.
    const auto competition = loaded(dir);
    for (int d = 1; d <= Days; ++d) {
        EXPECT_EQ(competition->dayMaxima[d].timeMax, 25);
        EXPECT_EQ(competition->dayMaxima[d].testMax, 25);
    }
}

TEST(EntryProgram, TheThirtyFirstTeamIsRefused) {
    TempDir dir;
    std::vector<TeamRecord> teams;
    for (int i = 1; i <= MaxTeams; ++i) teams.push_back(namedTeam("Csapat " + std::to_string(i)));
    writeDataFile(dir.path(), plainCompetitionRecord(), teams);
    const std::vector<std::uint8_t> before = readBytes(dataFile(dir));
    Session s(dir.path(), TeamsMenu + Keys{Ins, 'x'} + LeaveMenus);
    EXPECT_TRUE(s.shown("Legfeljebb 30 csapat lehet"));
    EXPECT_EQ(readBytes(dataFile(dir)), before);
}

TEST(EntryProgram, DeleteAsksAndRemovesTheHighlightedTeam) {
    struct Case {
        const char* name;
        int answer;
        int teamsLeft;
    };
    for (const Case& c : {Case{"yes", 'i', 1}, Case{"no", 'n', 2}, Case{"Esc is no", Esc, 2}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // In the file Zebra comes first; the menu shows the names in order.
        writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Zebra"), namedTeam("Alfa")});
        Session s(dir.path(), TeamsMenu + Keys{Down, Del, c.answer} + LeaveMenus);
        EXPECT_TRUE(s.shown("Biztosan törlöm: Zebra? (i/n)"));
        const auto competition = loaded(dir);
        ASSERT_EQ(competition->teamCount, c.teamsLeft);
        EXPECT_EQ(cp852::toUtf8(competition->teams[1].teamName.text()), "Alfa");
    }
}

TEST(EntryProgram, TypingOverANameFromItsFirstColumnReplacesIt) {
    TempDir dir;
    TeamRecord team = namedTeam("Sas");
    team.persons[1] = cp("Vincze Lőrinc");
    writeDataFile(dir.path(), plainCompetitionRecord(), {team});
    Session s(dir.path(), TeamsMenu + teamRow(1) + Keys{Enter} + typed("Teszt Elek") + Keys{F2} + LeaveMenus);
    EXPECT_EQ(cp852::toUtf8(loaded(dir)->teams[1].persons[1].text()), "Teszt Elek");
}

// The first day form of a team: the keys after the form opens, and what
// the team's day 1 holds in the saved file.
struct DayFormCase {
    const char* name;
    Keys keys;
    int beeps;
    const char* start;
    const char* finish;
    int vetel;
    int capture;
    std::uint8_t completed;
};

TEST(EntryProgram, TheDayFormChecksEachValueAsItIsLeft) {
    const DayFormCase cases[] = {
        {"times and counts", typed("08:00:00") + Keys{Enter} + typed("09:30:00") + Keys{Enter, Enter} + typed("3") +
                                 Keys{Enter, Enter, Enter} + typed("12") + Keys{F2},
         0, "08:00:00", "09:30:00", 3, 12, 1},
        {"a Vétel above 255 beeps and keeps the field", Keys{Tab, Tab, Tab} + typed("300") + Keys{Enter} + typed("5") +
                                                            Keys{Enter, F2},
         1, "00:00:00", "00:00:00", 5, 0, 1},
        {"a count above 65535 beeps and keeps the field",
         Keys{Tab, Tab, Tab, Tab, Tab, Tab} + typed("70000") + Keys{Tab} + typed("65535") + Keys{F2}, 1, "00:00:00",
         "00:00:00", 0, 65535, 1},
        {"a wrong time beeps and keeps the field", typed("8:7x") + Keys{Enter} + typed("07:00:00") + Keys{F2}, -1,
         "07:00:00", "00:00:00", 0, 0, 1},
        {"Shift-Tab and Up go back", Keys{Tab, Tab} + Keys{ShiftTab} + typed("10:00:00") + Keys{Up} +
                                         typed("09:00:00") + Keys{F2},
         0, "09:00:00", "10:00:00", 0, 0, 1},
        {"the completion flag takes 0, 1, + and -", Keys{Tab, Tab, Tab, Tab} + Keys{'0', F2}, 0, "00:00:00",
         "00:00:00", 0, 0, 0},
        {"Esc with changes, saved with i", typed("06:00:00") + Keys{Esc, 'i'}, 0, "06:00:00", "00:00:00", 0, 0, 1},
        {"Esc with changes, dropped with n", typed("06:00:00") + Keys{Enter, Esc, 'n'}, 0, "00:00:00", "00:00:00", 0,
         0, 1},
    };
    for (const DayFormCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeDataFile(dir.path(), DataDocument::fresh().record0(), {namedTeam("Sas")});
        Session s(dir.path(), dayRow(1) + teamRow(1) + c.keys + LeaveMenus);
        if (c.beeps >= 0) {
            EXPECT_EQ(s.beeps(), c.beeps);
        } else {
            EXPECT_GT(s.beeps(), 0);
        }
        const auto competition = loaded(dir);
        const DayEntry& day = competition->teams[1].days[1];
        EXPECT_EQ(cp852::toUtf8(day.startTime.text()), c.start);
        EXPECT_EQ(cp852::toUtf8(day.finishTime.text()), c.finish);
        EXPECT_EQ(day.vetel, c.vetel);
        EXPECT_EQ(day.captureResult, c.capture);
        EXPECT_EQ(day.completed, c.completed);
    }
}

TEST(EntryProgram, TheDerivedValuesAreRedrawnAsAFieldIsLeft) {
    TempDir dir;
    writeDataFile(dir.path(), DataDocument::fresh().record0(), {namedTeam("Sas")});
    // After the finish time is left the running time and its points are
    // on the sheet: 1:30:00 is the only running time, so the best, and
    // gives the whole time maximum, 25 points, which is the day total.
    Session s(dir.path(), dayRow(1) + teamRow(1) + typed("08:00:00") + Keys{Enter} + typed("09:30:00") +
                              Keys{Enter, Esc, 'n'} + LeaveMenus);
    bool seen = false;
    for (const ScreenModel& screen : s.console.screensAtKeyReads()) {
        if (textOf(screen, 35, 9, 42).find("Menetidő:  01:30:00 01:30:00") != std::string::npos &&
            textOf(screen, 35, 11, 42).find("5400     5400  25.000  (25)") != std::string::npos &&
            textOf(screen, 35, 19, 42).find("25.000 (100)") != std::string::npos) {
            seen = true;
        }
    }
    EXPECT_TRUE(seen) << s.console.screenText();
}

TEST(EntryProgram, AFolderThatCannotHoldTheLockIsReadOnlyAndRefusesToSave) {
    TempDir dir;
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas")});
    const std::vector<std::uint8_t> before = readBytes(dataFile(dir));
    // A folder in the lock file's place: the lock cannot be taken.
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(dir.path() + LockFileName)));
    Session s(dir.path(), TeamsMenu + teamRow(1) + typed("Holló") + Keys{F2, 'x', Esc} + LeaveMenus);
    EXPECT_TRUE(s.shown("Csak olvasás: ebbe a mappába nem lehet írni."));
    EXPECT_TRUE(s.shown("Nem mentettem: az adatállomány csak olvasható."));
    EXPECT_EQ(readBytes(dataFile(dir)), before);
}

// The rows of a screen joined by line ends.
std::string wholeScreen(const ScreenModel& screen) {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += textOf(screen, 1, row, 80) + "\n";
    return text;
}

TEST(EntryProgram, AFileChangedBehindItsBackIsNotOverwrittenAndCanBeReloaded) {
    // The other program's file has a second team, Rigó; this program has
    // renamed Sas to Holló and not saved it.
    struct Case {
        const char* name;
        int answer;
        // Shown at the key read right after the answer.
        std::vector<std::string> shownNext;
        // Shown at no key read after the answer.
        std::vector<std::string> neverAfter;
    };
    const std::vector<Case> cases{
        // Reloaded: the team menu lists the file's teams, the edit is gone.
        {"reloaded", 'i', {"║Rigó", "║Sas "}, {"Holló"}},
        // Kept open: the form still holds the program's value, the other
        // file's team is nowhere, and leaving the form asks about the
        // unsaved change.
        {"kept open", 'n', {"Csapat neve:        Holló"}, {"Rigó"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas")});
        // Kept open: the competition in memory is not written over theirs
        // either (n to the second question).
        const Keys tail =
            Keys{F2, 'x', c.answer} + (c.answer == 'n' ? Keys{'n', Esc, 'n'} : Keys{}) + LeaveMenus + Keys{'x'};
        const Keys keys = TeamsMenu + teamRow(1) + typed("Holló") + tail;
        std::vector<std::uint8_t> theirs;
        bool changed = false;
        // Another program saves the file just before F2 is read.
        Session s(dir.path(), std::vector<int>(keys.begin(), keys.end() - 1), [&](HeadlessConsole& con) {
            if (!changed && con.pendingKeys() == tail.size() + 1) {
                writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas"), namedTeam("Rigó")});
                theirs = readBytes(dataFile(dir));
                changed = true;
            }
        });
        ASSERT_TRUE(changed);
        EXPECT_TRUE(s.shown("Nem mentettem: az adatállományt közben más program módosította."));
        EXPECT_TRUE(s.shown("Betöltsem újra az adatállományt? A mentetlen változások elvesznek. (i/n)"));
        EXPECT_EQ(s.shown("Felülírjam a memóriában levő versennyel? (i/n)"), c.answer == 'n');
        EXPECT_EQ(readBytes(dataFile(dir)), theirs);

        // The key read at the question, and what came after the answer.
        const auto& screens = s.console.screensAtKeyReads();
        std::size_t question = screens.size();
        for (std::size_t k = 0; k < screens.size(); ++k) {
            if (s.row25[k].find("Betöltsem újra az adatállományt?") != std::string::npos) question = k;
        }
        ASSERT_LT(question + 1, screens.size()) << "the question was not asked";
        const std::string next = wholeScreen(screens[question + 1]);
        for (const std::string& text : c.shownNext) EXPECT_NE(next.find(text), std::string::npos) << text << "\n" << next;
        for (std::size_t k = question + 1; k < screens.size(); ++k) {
            const std::string later = wholeScreen(screens[k]);
            for (const std::string& text : c.neverAfter) EXPECT_EQ(later.find(text), std::string::npos) << text << "\n" << later;
        }
        if (c.answer == 'n') {
            // Not overwritten either: back in the form, whose unsaved change
            // leaving it asks about.
            bool asked = false;
            for (std::size_t k = question + 2; k < s.row25.size(); ++k) {
                asked = asked || s.row25[k].find("Mentsem a változásokat? (i/n)") != std::string::npos;
            }
            EXPECT_TRUE(asked);
        }
    }
}

// Another judge saves the same field while this one types it: F2 shows
// both values, whose the other is, and keeps the one chosen; a field only
// the other changed stays as the other saved it.
TEST(EntryProgram, AFieldBothJudgesChangedIsChosenInAWindow) {
    for (const int choice : {'1', '2'}) {
        SCOPED_TRACE(choice == '1' ? "this judge's value" : "the other's value");
        TempDir dir;
        writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas")});
        const Keys tail = Keys{F2, choice} + LeaveMenus;
        const Keys keys = dayRow(1) + teamRow(1) + typed("08:00:00") + tail;
        bool saved = false;
        Session s(dir.path(), keys, [&](HeadlessConsole& con) {
            if (!saved && con.pendingKeys() == tail.size() + 1) {
                anotherStationSaves(dir, [](DataDocument& d) {
                    d.team(1).days[1].startTime = "09:00:00";
                    d.team(1).days[1].tasksResult = 12;
                }, "cél");
                saved = true;
            }
        });
        ASSERT_TRUE(saved);
        bool window = false;
        for (const ScreenModel& screen : s.console.screensAtKeyReads()) {
            std::string all;
            for (int y = 1; y <= 25; ++y) all += textOf(screen, 1, y, 80) + "\n";
            if (all.find("Sas, 1. nap, Rajtidő") != std::string::npos &&
                all.find("1: saját:  08:00:00") != std::string::npos &&
                all.find("2: cél ") != std::string::npos && all.find(":  09:00:00") != std::string::npos) {
                window = true;
            }
        }
        EXPECT_TRUE(window) << s.console.screenText();
        EXPECT_TRUE(s.shown("Melyik maradjon? 1: a saját, 2: a másik gépé"));
        const std::unique_ptr<Competition> c = loaded(dir);
        ASSERT_EQ(c->teamCount, 1);
        EXPECT_EQ(std::string(c->teams[1].days[1].startTime.view()), choice == '1' ? "08:00:00" : "09:00:00");
        EXPECT_EQ(c->teams[1].days[1].tasksResult, 12);
    }
}

// The choice window given up with Esc leaves the form open where it was:
// its window, its frame crossed by the choice window included, and its
// fields drawn again in place, the day menu beside it untouched.
TEST(EntryProgram, AChoiceGivenUpLeavesTheFormInItsWindow) {
    TempDir dir;
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas")});
    const Keys afterChoice = Keys{Esc, 'n'} + LeaveMenus;
    const Keys tail = Keys{F2, Esc} + afterChoice;
    const Keys keys = dayRow(1) + teamRow(1) + typed("08:00:00") + tail;
    bool saved = false;
    std::optional<ScreenModel> afterEsc;  // the screen at the key read after the choice's Esc
    Session s(dir.path(), keys, [&](HeadlessConsole& con) {
        if (!saved && con.pendingKeys() == tail.size() + 1) {
            anotherStationSaves(dir, [](DataDocument& d) {
                d.team(1).days[1].startTime = "09:00:00";
            }, "cél");
            saved = true;
        }
        if (!afterEsc && con.pendingKeys() == afterChoice.size() + 1) afterEsc = con.model();
    });
    ASSERT_TRUE(saved);
    ASSERT_TRUE(afterEsc);
    auto at = [&](int column, int row, int length) { return textOf(*afterEsc, column, row, length); };
    std::string screen;
    for (int y = 1; y <= 25; ++y) screen += at(1, y, 80) + "\n";
    // The form's window (33, 2)-(78, 23): its start time where the layout
    // puts it, its left edge through the rows the choice window took.
    EXPECT_EQ(at(35, 4, 19), "Rajtidő:   08:00:00") << screen;
    for (int row = 8; row <= 15; ++row) EXPECT_EQ(at(33, row, 1), "║") << "row " << row << "\n" << screen;
    EXPECT_NE(at(34, 2, 45).find(" Sas (1. nap) "), std::string::npos) << screen;
    // The day menu's first rows, left of the form, as the menu drew them.
    EXPECT_EQ(at(3, 3, 9), "║ 1. nap ") << screen;
    EXPECT_EQ(at(3, 4, 9), "║ 2. nap ") << screen;
    // Nothing decided: the file holds the other's start time.
    EXPECT_EQ(std::string(loaded(dir)->teams[1].days[1].startTime.view()), "09:00:00");
}

// Another station's save is shown by the menus when the judge comes back
// to them, and by the forms opened from there.
TEST(EntryProgram, TheMenusShowAnotherStationsSave) {
    TempDir dir;
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas")});
    const Keys tail = Keys{Esc} + dayRow(1) + LeaveMenus;
    const Keys keys = dayRow(1) + tail;
    bool saved = false;
    Session s(dir.path(), keys, [&](HeadlessConsole& con) {
        if (!saved && con.pendingKeys() == tail.size() + 1) {
            anotherStationSaves(dir, [](DataDocument& d) {
                d.team(1).teamName = cp("Sasfiókák");
            });
            saved = true;
        }
    });
    ASSERT_TRUE(saved);
    bool shown = false;
    for (const ScreenModel& screen : s.console.screensAtKeyReads()) {
        for (int y = 1; y <= 25; ++y) shown = shown || textOf(screen, 1, y, 80).find("Sasfiókák") != std::string::npos;
    }
    EXPECT_TRUE(shown);
}

// The first place of a text (UTF-8) on a screen: column and row, or 0, 0.
std::pair<int, int> placeOf(const ScreenModel& screen, const std::string& utf8) {
    for (int y = 1; y <= 25; ++y) {
        const std::string row = textOf(screen, 1, y, 80);
        const std::size_t at = row.find(utf8);
        if (at != std::string::npos) return {static_cast<int>(utf8Length(row.substr(0, at))) + 1, y};
    }
    return {0, 0};
}

// While the judge rests in an open day form, another station saves: the
// fields the judge has not touched take its values, drawn marked; the one
// being typed in keeps what is typed, marked too; row 25 says one other
// station saved. The judge's save then asks about the field both changed
// and keeps the other's values of the rest.
TEST(EntryProgram, AnOpenFormTakesAnotherStationsSaveOfTheFieldsItsJudgeHasNotTouched) {
    TempDir dir;
    writeDataFile(dir.path(), DataDocument::fresh().record0(), {namedTeam("Sas")});
    // To the Vétel field, 3 typed and not left; a rest; then Enter, F2
    // and 1 for this judge's Vétel.
    const Keys tail = Keys{Enter, F2, '1'} + LeaveMenus;
    const Keys keys = dayRow(1) + teamRow(1) + Keys{Tab, Tab, Tab} + typed("3") + Keys{pause(300)} + tail;
    bool saved = false;
    Session s(dir.path(), keys, [&](HeadlessConsole& con) {
        if (!saved && con.pendingKeys() == tail.size() + 2) {  // F2 is two codes, and the closing box's key
            anotherStationSaves(dir, [](DataDocument& d) {
                d.team(1).days[1].startTime = "09:00:00";
                d.team(1).days[1].vetel = 5;
                d.team(1).days[1].captureResult = 7;
            }, "cél");
            saved = true;
        }
    });
    ASSERT_TRUE(saved);
    // The screen at the first key read after the rest.
    const ScreenModel* after = nullptr;
    for (const ScreenModel& screen : s.console.screensAtKeyReads()) {
        if (textOf(screen, 1, 25, 80).find("1 másik gép mentett azóta") != std::string::npos) {
            after = &screen;
            break;
        }
    }
    ASSERT_NE(after, nullptr) << s.console.screenText();
    const std::uint8_t highlight = schemeAttribute(ColourScheme::Highlight);
    // The window's origin is (33, 2); a value area starts a blank after
    // its label: the start time at (46, 4), the Vétel at (73, 4), the
    // catches (8 columns, right-aligned) at (46, 13).
    EXPECT_EQ(textOf(*after, 46, 4, 8), "09:00:00");
    EXPECT_EQ(after->cell(46, 4).attr, highlight);
    EXPECT_EQ(textOf(*after, 73, 4, 3), "3  ") << "the Vétel being typed in stays as typed";
    EXPECT_EQ(after->cell(73, 4).attr, schemeAttribute(ColourScheme::Active));
    EXPECT_EQ(textOf(*after, 46, 13, 8), "       7");
    EXPECT_EQ(after->cell(53, 13).attr, highlight);
    EXPECT_EQ(textOf(*after, 2, 25, 78),
              "Enter/Tab/Fel: mezők  F2: mentés  Esc: bezárás       1 másik gép mentett azóta");
    // The finish time, untouched by both, is drawn as ever.
    EXPECT_EQ(after->cell(46, 5).attr, schemeAttribute(ColourScheme::Value));

    EXPECT_TRUE(s.shown("Melyik maradjon? 1: a saját, 2: a másik gépé"));
    const std::unique_ptr<Competition> c = loaded(dir);
    const DayEntry& day = c->teams[1].days[1];
    EXPECT_EQ(std::string(day.startTime.view()), "09:00:00");
    EXPECT_EQ(day.vetel, 3);
    EXPECT_EQ(day.captureResult, 7);
}

// A menu standing on the screen while another station saves is drawn
// afresh over the file as saved, without a key and without opening again.
TEST(EntryProgram, TheTeamMenuShowsAnotherStationsSaveWithoutAKey) {
    TempDir dir;
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas"), namedTeam("Rigó")});
    const Keys keys = dayRow(1) + Keys{pause(300)} + LeaveMenus;
    bool saved = false;
    Session s(dir.path(), keys, [&](HeadlessConsole& con) {
        if (!saved && con.pendingKeys() == LeaveMenus.size() + 1) {
            anotherStationSaves(dir, [](DataDocument& d) {
                d.team(1).teamName = cp("Sasfiókák");
            }, "cél");
            saved = true;
        }
    });
    ASSERT_TRUE(saved);
    // The first Esc's read shows the name and the count.
    const std::vector<ScreenModel>& screens = s.console.screensAtKeyReads();
    ASSERT_GE(screens.size(), 3u);
    const ScreenModel& atEsc = screens[screens.size() - 3];
    EXPECT_NE(placeOf(atEsc, "Sasfiókák").first, 0) << "no new name";
    EXPECT_NE(textOf(atEsc, 1, 25, 80).find("Zerkam 15 adatbevitel (1 másik gép mentett azóta)"), std::string::npos)
        << textOf(atEsc, 1, 25, 80);
    // From the rest that saw the save to the next key, no frame was
    // animated.
    const std::vector<ConsoleEvent>& events = s.console.events();
    std::size_t timeout = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == ConsoleEvent::Kind::KeyTimeout) timeout = i;
    }
    ASSERT_LT(timeout, events.size());
    for (std::size_t i = timeout + 1; i < events.size() && events[i].kind != ConsoleEvent::Kind::KeyRead; ++i) {
        EXPECT_NE(events[i].kind, ConsoleEvent::Kind::Wait) << "an animation after the save was seen";
    }
}

// The highlighted team stays highlighted when another station's save moves
// it in the menu: Sas, second after Rigó, renamed Albatrosz comes first,
// and Enter opens its form, not Rigó's.
TEST(EntryProgram, TheHighlightedTeamIsFollowedWhereAnotherStationsSaveMovedIt) {
    TempDir dir;
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas"), namedTeam("Rigó")});
    const Keys tail = Keys{Enter, Esc} + LeaveMenus;
    const Keys keys = dayRow(1) + Keys{Down, pause(300)} + tail;
    bool saved = false;
    Session s(dir.path(), keys, [&](HeadlessConsole& con) {
        if (!saved && con.pendingKeys() == tail.size() + 1) {
            anotherStationSaves(dir, [](DataDocument& d) {
                d.team(1).teamName = cp("Albatrosz");
            });
            saved = true;
        }
    });
    ASSERT_TRUE(saved);
    bool opened = false;
    for (const ScreenModel& screen : s.console.screensAtKeyReads()) {
        opened = opened || placeOf(screen, " Albatrosz (1. nap) ").first != 0;
        EXPECT_EQ(placeOf(screen, " Rigó (1. nap) ").first, 0) << "the other team's form opened";
    }
    EXPECT_TRUE(opened);
}

// A form whose team another station removed says so and takes nothing; a
// save of what its judge typed asks whether the team comes back, and row
// 25 then says what the file holds.
TEST(EntryProgram, AnOpenFormWhoseTeamAnotherStationRemovedSaysSo) {
    struct Case {
        const char* name;
        Keys keys;           // after the rest
        int teams;           // in the file at the end
        const char* saved;   // the end of row 25 after the save; none without one
    };
    const Case cases[] = {
        {"closed untouched", Keys{Esc}, 1, nullptr},
        {"typed and saved, not brought back", Keys{'0', '9', ':', '0', '0', ':', '0', '0', F2, 'n'}, 1,
         " - Sas törölve"},
        {"typed and saved, brought back", Keys{'0', '9', ':', '0', '0', ':', '0', '0', F2, 'i'}, 2, " - Sas, 1. nap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Sas first in the team menu, before Zebra.
        writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Zebra"), namedTeam("Sas")});
        const Keys tail = c.keys + LeaveMenus;
        const Keys keys = dayRow(1) + teamRow(1) + Keys{pause(300)} + tail;
        bool removed = false;
        Session s(dir.path(), keys, [&](HeadlessConsole& con) {
            if (!removed && con.pendingKeys() == tail.size() + (c.saved ? 2 : 1)) {  // F2 is two codes
                anotherStationSaves(dir, [](DataDocument& d) {
                    d.removeTeam(2);
                });
                removed = true;
            }
        });
        ASSERT_TRUE(removed);
        EXPECT_TRUE(s.shown("Másik gép törölte a csapatot"));
        if (c.saved) {
            EXPECT_TRUE(s.shown("Visszahozzam a csapatot a módosításokkal? (i/n)"));
            EXPECT_TRUE(s.shown(c.saved));
        }
        const std::unique_ptr<Competition> competition = loaded(dir);
        ASSERT_EQ(competition->teamCount, c.teams);
        std::map<std::string, std::string> starts;  // by team name
        for (int t = 1; t <= competition->teamCount; ++t) {
            starts[cp852::toUtf8(competition->teams[t].teamName.text())] =
                std::string(competition->teams[t].days[1].startTime.view());
        }
        EXPECT_EQ(starts.count("Zebra"), 1u);
        if (c.teams == 2) {
            EXPECT_EQ(starts["Sas"], "09:00:00");
        }
    }
}

// The one copy left is the one in memory: a file removed while a judge
// types is written again from it, with every team, when the judge says so;
// reading the file again is not offered, since there is none.
TEST(EntryProgram, AFileRemovedBehindItsBackIsWrittenFromMemoryWhenAsked) {
    TempDir dir;
    std::vector<TeamRecord> teams;
    for (const char* name : {"Sas", "Rigó", "Holló", "Varjú", "Fecske", "Gólya", "Bagoly", "Cinege", "Daru", "Egerész",
                             "Fácán", "Gém", "Harkály", "Ibisz", "Jégmadár"}) {
        teams.push_back(namedTeam(name));
    }
    writeDataFile(dir.path(), plainCompetitionRecord(), teams);
    const Keys tail = Keys{F2, 'x', 'i'} + LeaveMenus;
    const Keys keys = TeamsMenu + teamRow(1) + typed("Kánya") + tail;
    bool removed = false;
    Session s(dir.path(), keys, [&](HeadlessConsole& con) {
        if (!removed && con.pendingKeys() == tail.size() + 1) {
            std::filesystem::remove(std::filesystem::u8path(dataFile(dir)));
            removed = true;
        }
    });
    ASSERT_TRUE(removed);
    EXPECT_TRUE(s.shown("Nem mentettem: az adatállományt közben törölték."));
    EXPECT_TRUE(s.shown("Kiírjam a memóriában levő versenyt új adatállományba? (i/n)"));
    EXPECT_FALSE(s.shown("Betöltsem újra"));
    const std::unique_ptr<Competition> written = loaded(dir);
    EXPECT_EQ(written->teamCount, 15);
    std::vector<std::string> names;
    for (int t = 1; t <= written->teamCount; ++t) names.push_back(cp852::toUtf8(written->teams[t].teamName.text()));
    EXPECT_NE(std::find(names.begin(), names.end(), "Kánya"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Jégmadár"), names.end());
}

// A data file that is there and cannot be read ends the program as it ends
// the viewer: exit code 1 and the reason on standard error.
TEST(EntryProgram, ADataFileThatIsAFolderOrAFifoEndsWith1AndTheReason) {
    struct Case {
        const char* name;
        int (*make)(const char* path);
        const char* reason;
    };
    const Case cases[] = {
        {"folder", [](const char* p) { return std::filesystem::create_directory(p) ? 0 : -1; }, "it is a folder"},
#ifndef _WIN32
        {"FIFO", [](const char* p) { return ::mkfifo(p, 0666); }, "it is a FIFO (a named pipe)"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(c.make(dataFile(dir).c_str()), 0);
        Session s(dir.path(), Keys{'x'});
        EXPECT_TRUE(s.shown("Az adatállományt nem lehet megnyitni."));
        EXPECT_EQ(s.result.exitCode, 1);
        EXPECT_EQ(s.result.error, "zerkam15-entry: cannot open the data file " + dataFile(dir) + ": " + c.reason + "\n");
    }
}

// --station names the saves in the journal.
TEST(EntryProgram, TheStationGivenNamesItsSavesInTheJournal) {
    TempDir dir;
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas")});
    Session s({"--station", "Bíró 2", dir.path()}, TeamsMenu + teamRow(1) + typed("Holló") + Keys{F2} + LeaveMenus);
    const std::string text = fileContents(dir.path() + "15korvex.jnl");
    const journal::JournalContents journal = journal::parseJournal(text);
    ASSERT_EQ(journal.entries.size(), 1u) << text;
    EXPECT_EQ(journal.entries[0].station, "Bíró 2");
    ASSERT_EQ(journal.entries[0].changes.size(), 1u);
    EXPECT_EQ(journal.entries[0].changes[0].field, "teamName");
    EXPECT_EQ(journal.entries[0].changes[0].oldValue, "Sas");
    EXPECT_EQ(journal.entries[0].changes[0].newValue, "Holló");
}

TEST(EntryProgram, AFailedSaveKeepsTheFormAndItsValues) {
    TempDir dir;
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas")});
    const std::vector<std::uint8_t> before = readBytes(dataFile(dir));
    const std::string backup = dir.path() + "15korvex.bak";
    // A folder where the backup goes: the save cannot write it, and the
    // data file stays as it was.
    std::filesystem::create_directory(backup);
    const Keys second = Keys{F2} + LeaveMenus;
    const Keys keys = TeamsMenu + teamRow(1) + typed("Holló") + Keys{F2, 'x'} + second;
    std::vector<std::uint8_t> afterFailure;
    bool removed = false;
    Session s(dir.path(), keys, [&](HeadlessConsole& con) {
        // Before the second F2 (and the closing box's key) is read.
        if (!removed && con.pendingKeys() == second.size() + 2) {
            afterFailure = readBytes(dataFile(dir));
            std::filesystem::remove(backup);
            removed = true;
        }
    });
    ASSERT_TRUE(removed);
    EXPECT_TRUE(s.shown("Nem mentettem: a 15korvex.bak mappa, nem fájl; nem írtam semmit."));
    EXPECT_EQ(afterFailure, before);
    // The second F2 saved what the form still held.
    EXPECT_EQ(cp852::toUtf8(loaded(dir)->teams[1].teamName.text()), "Holló");
    EXPECT_EQ(readBytes(backup), before);
}

TEST(EntryProgram, AFileTheLoaderRefusesIsToldAndLeftAsItIs) {
    TempDir dir;
    const std::vector<std::uint8_t> bytes(RecordSize + 100, 0x20);
    writeDataFileBytes(dir.path(), bytes);
    Session s(dir.path(), Keys{'x'});
    EXPECT_TRUE(s.shown("Az adatállomány hibás"));
    EXPECT_EQ(s.result.exitCode, RefusedFileCode);
    EXPECT_EQ(readBytes(dataFile(dir)), bytes);
}

// A data file that cannot be read (a folder in its place) is told on row 25,
// and once the terminal is given back on standard error under the program's
// name, with exit code 1, as the viewer does.
TEST(EntryProgram, AFileThatCannotBeReadIsToldOnStandardErrorWithExitCode1) {
    TempDir dir;
    std::filesystem::create_directory(dataFile(dir));
    Session s(dir.path(), Keys{'x'});
    EXPECT_TRUE(s.shown("Az adatállományt nem lehet megnyitni."));
    EXPECT_EQ(s.result.exitCode, 1);
    // As the viewer says it: the file and why.
    EXPECT_EQ(s.result.error, "zerkam15-entry: cannot open the data file " + dataFile(dir) + ": it is a folder\n");
}

TEST(EntryProgram, TheBasicDataFormSavesRecordZero) {
    TempDir dir;
    writeDataFile(dir.path(), DataDocument::fresh().record0(), {});
    // Terrain, day 1's name and Vétel, then on to the title (7 fields on),
    // then day 1's maxima 40, 20, 20, 20.
    const Keys keys = dayRow(5) + typed("Bükk") + Keys{Enter} + typed("Éjszakai") + Keys{Enter} + typed("7") +
                      Keys{Enter, Enter, Enter, Enter, Enter, Enter, Enter} + typed("Kupa") + Keys{Enter} +
                      typed("40") + Keys{Enter} + typed("20") + Keys{Enter} + typed("20") + Keys{Enter} + typed("20") +
                      Keys{F2, Esc};
    Session s(dir.path(), keys);
    const auto competition = loaded(dir);
    EXPECT_EQ(cp852::toUtf8(competition->terrain.text()), "Bükk");
    EXPECT_EQ(cp852::toUtf8(competition->dayNames[1]), "Éjszakai");
    EXPECT_EQ(competition->dayVetel[1], 7);
    EXPECT_EQ(competition->dayMaxima[1].timeMax, 40);
    EXPECT_EQ(competition->dayMaxima[1].captureMax, 20);
    EXPECT_EQ(competition->dayMaxima[1].tasksMax, 20);
    EXPECT_EQ(competition->dayMaxima[1].testMax, 20);
    EXPECT_EQ(competition->dayMaxima[2].timeMax, 25);
    TeamRecord record0;
    decodeRecord(readBytes(dataFile(dir)).data(), record0);
    EXPECT_EQ(cp852::toUtf8(record0.teamName.text()), "Kupa");
}

TEST(EntryProgram, MaximaThatDoNotAddUpTo100AreNotSaved) {
    TempDir dir;
    writeDataFile(dir.path(), DataDocument::fresh().record0(), {});
    const std::vector<std::uint8_t> before = readBytes(dataFile(dir));
    Keys keys = dayRow(5);
    for (int i = 0; i < 10; ++i) keys.push_back(Enter);
    keys = keys + typed("30") + Keys{F2, 'x', Esc, 'n', Esc};
    Session s(dir.path(), keys);
    EXPECT_TRUE(s.shown("Az összeg adja ki a 100%-ot!"));
    EXPECT_EQ(readBytes(dataFile(dir)), before);
}

std::optional<CommandLineAnswer> entryAnswer(const std::vector<std::string>& args) {
    return answerEntryCommandLine(entryCommandLine(), args);
}

TEST(EntryCommandLine, HelpVersionAndAnOverlongFolder) {
    const auto help = entryAnswer({"--help"});
    ASSERT_TRUE(help);
    EXPECT_EQ(help->exitCode, 0);
    EXPECT_NE(help->out.find("zerkam15-entry"), std::string::npos);
    const auto version = entryAnswer({"--version"});
    ASSERT_TRUE(version);
    EXPECT_EQ(version->out.rfind("zerkam15-entry ", 0), 0u);
    const auto overlong = entryAnswer({std::string(256, 'a') + "/"});
    ASSERT_TRUE(overlong);
    EXPECT_EQ(overlong->exitCode, 2);
    EXPECT_EQ(overlong->err.rfind("zerkam15-entry: ", 0), 0u);
    EXPECT_FALSE(entryAnswer({}));
    EXPECT_FALSE(entryAnswer({"adat/"}));
}

TEST(EntryCommandLine, TheStationTakesAName) {
    EXPECT_FALSE(entryAnswer({"--station", "Bíró 2", "adat/"}));
    EXPECT_FALSE(entryAnswer({"--station", "Bíró 2"}));
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--station"}, std::vector<std::string>{"--station", " ", "adat/"}}) {
        const auto refused = entryAnswer(wrong);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->exitCode, 2);
        EXPECT_EQ(refused->err.rfind("zerkam15-entry: --station needs a NAME\n", 0), 0u) << refused->err;
    }
}

}  // namespace
}  // namespace zk::entry
