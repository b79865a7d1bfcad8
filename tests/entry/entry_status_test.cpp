// What row 25 of the entry program says, on the headless console with the
// program's clock standing at 10:42:05: the program's own status line, what
// each kind of save wrote, the keys the teams' menu takes, and a read-only
// program's forms, which say so and offer no F2.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "entry/folder_lock.h"
#include "entry/forms/entry_program.h"
#include "entry/store_fixtures.h"
#include "support/data_files.h"
#include "support/key_scripts.h"
#include "support/texts.h"
#include "tui/headless_console.h"
#include "tui/keys.h"

namespace zk::entry {
namespace {

using namespace zk::test;
using Keys = std::vector<int>;
using zk::test::operator+;

const int Down = ext(key::Down), Home = ext(key::Home), Ins = ext(key::Ins), Del = ext(key::Del), F2 = ext(key::F2);
constexpr int Enter = key::Enter, Esc = key::Esc;

// Row n (1 from the top) of the menu in front, chosen with Enter.
Keys row(int n) {
    Keys keys{Home};
    for (int i = 1; i < n; ++i) keys.push_back(Down);
    keys.push_back(Enter);
    return keys;
}

const Keys LeaveMenus{Esc, Esc};

// A session from the title box's key to the closing box's, row 25 kept at
// every key read.
struct Session {
    HeadlessConsole console{ConsoleRecording{false, true, false}};
    std::vector<std::string> row25;

    Session(const std::string& folder, const Keys& keys) {
        pushKeys(console, Keys{'x'} + keys + Keys{'x'});
        Toolkit toolkit(console);
        try {
            runEntryProgram(toolkit, {folder}, [] { return std::string("10:42:05"); });
        } catch (const KeysExhausted&) {
            ADD_FAILURE() << "the program read more keys than the script holds; screen:\n" << console.screenText();
        }
        for (const ScreenModel& screen : console.screensAtKeyReads()) row25.push_back(textOf(screen, 1, 25, 80));
        EXPECT_EQ(console.pendingKeys(), 0u) << "keys left over; screen:\n" << console.screenText();
    }

    bool anyRowHas(const std::string& text) const {
        for (const std::string& r : row25) {
            if (r.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// The row is left (from column 2) and right (ending at column 79), blanks
// between them and around them.
bool rowIs(const std::string& row, const std::string& left, const std::string& right) {
    const std::string start = " " + left;
    const std::string end = right + " ";
    if (row.size() < start.size() + end.size()) return false;
    if (row.compare(0, start.size(), start) != 0) return false;
    if (row.compare(row.size() - end.size(), end.size(), end) != 0) return false;
    const std::string between = row.substr(start.size(), row.size() - start.size() - end.size());
    return between.find_first_not_of(' ') == std::string::npos;
}

bool someRowIs(const Session& run, const std::string& left, const std::string& right) {
    for (const std::string& r : run.row25) {
        if (rowIs(r, left, right)) return true;
    }
    return false;
}

void writeZebraAndSas(const TempDir& dir) {
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Zebra"), namedTeam("Sas")});
}

const std::string TeamsKeys = "Ins: új csapat  Del: törlés";

TEST(EntryStatusLine, EachSaveSaysWhenAndWhatItWrote) {
    struct Case {
        const char* name;
        Keys keys;
        std::string left;   // row 25 once the form has closed
        std::string right;  // the keys of the menu that comes back
    };
    const std::vector<Case> cases{
        // The teams in name order: Sas, then Zebra.
        {"a day form", row(2) + row(2) + typedKeys("08:00:00") + Keys{F2} + LeaveMenus,
         "Mentve 10:42:05 - Zebra, 2. nap", ""},
        {"a roster", row(6) + row(2) + Keys{Enter} + typedKeys("Kiss Anna") + Keys{F2} + LeaveMenus,
         "Mentve 10:42:05 - Zebra, névsor", TeamsKeys},
        {"a new team", row(6) + Keys{Ins} + typedKeys("Alfa") + Keys{F2} + LeaveMenus,
         "Mentve 10:42:05 - Alfa, új csapat", TeamsKeys},
        {"a team deleted", row(6) + Keys{Home, Down, Del, 'i'} + LeaveMenus,
         "Mentve 10:42:05 - Zebra törölve", TeamsKeys},
        {"the basic data", row(5) + typedKeys("Mátra") + Keys{F2, Esc}, "Mentve 10:42:05 - alapadatok", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeZebraAndSas(dir);
        const Session run(dir.path(), c.keys);
        EXPECT_TRUE(someRowIs(run, c.left, c.right)) << run.console.screenText();
    }
}

TEST(EntryStatusLine, IsTheEntryProgramsOwnUntilASave) {
    TempDir dir;
    writeZebraAndSas(dir);
    const Session run(dir.path(), row(2) + Keys{Esc} + row(6) + LeaveMenus);
    ASSERT_FALSE(run.row25.empty());
    // The title box, the day menu, a day's team menu.
    EXPECT_TRUE(rowIs(run.row25[0], "Zerkam 15 adatbevitel", ""));
    EXPECT_TRUE(someRowIs(run, "Zerkam 15 adatbevitel", "")) << run.console.screenText();
    // The teams' menu: its keys at the right end.
    EXPECT_TRUE(someRowIs(run, "Zerkam 15 adatbevitel", TeamsKeys)) << run.console.screenText();
    EXPECT_FALSE(run.anyRowHas("kiértékelés"));
    EXPECT_FALSE(run.anyRowHas("Mentve"));
}

TEST(EntryStatusLine, ADroppedFormSavesNothingAndSaysNothingOfASave) {
    TempDir dir;
    writeZebraAndSas(dir);
    const Session run(dir.path(), row(1) + row(1) + typedKeys("08:00:00") + Keys{Esc, 'n'} + LeaveMenus);
    EXPECT_TRUE(run.anyRowHas("Mentsem a változásokat? (i/n)"));
    EXPECT_FALSE(run.anyRowHas("Mentve"));
}

TEST(EntryStatusLine, AReadOnlyProgramSaysSoInEveryFormAndOffersNoSave) {
    struct Case {
        const char* name;
        Keys keys;
    };
    const std::vector<Case> cases{
        {"a day form", row(3) + row(1) + typedKeys("08:00:00") + Keys{Esc} + LeaveMenus},
        {"a roster", row(6) + row(2) + typedKeys("Holló") + Keys{Esc} + LeaveMenus},
        {"the basic data", row(5) + typedKeys("Mátra") + Keys{Esc, Esc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeZebraAndSas(dir);
        // A folder in the lock file's place: the folder cannot hold the lock.
        ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(dir.path() + LockFileName)));
        const Session run(dir.path(), c.keys);
        EXPECT_TRUE(someRowIs(run, "Csak olvasás  Enter/Tab: következő  Shift-Tab/Fel: előző  Esc: bezárás", ""))
            << run.console.screenText();
        EXPECT_TRUE(someRowIs(run, "Csak olvasás: ebbe a mappába nem lehet írni.", ""));
        EXPECT_FALSE(run.anyRowHas("F2"));
        EXPECT_FALSE(run.anyRowHas("Ins: új csapat"));
    }
}

TEST(EntryStatusLine, AReadOnlyTeamsMenuRefusesInsertAndDeleteSayingWhy) {
    for (const int key : {Ins, Del}) {
        TempDir dir;
        writeZebraAndSas(dir);
        const std::vector<std::uint8_t> before = test::readBytes(dir.path() + "15korvex.dat");
        // A folder in the lock file's place: the folder cannot hold the lock.
        ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(dir.path() + LockFileName)));
        // The message slides through row 25 and reads a key on its way.
        const Session run(dir.path(), row(6) + Keys{key, 'x'} + LeaveMenus);
        EXPECT_FALSE(run.anyRowHas("Biztosan törlöm"));
        EXPECT_FALSE(run.anyRowHas("Enter/Tab"));  // no roster form opened
        EXPECT_EQ(test::readBytes(dir.path() + "15korvex.dat"), before);
    }
}

// A form's row 25: the keys alone while nobody else saved; else the keys in
// short and, at the right end of the 78 columns, what the others did.
TEST(EntryStatusLine, AFormsRowTellsWhatTheOtherStationsDidAtItsRightEnd) {
    struct Case {
        bool readOnly;
        int others;
        bool removed;
        const char* row;  // UTF-8, as written from column 2
    };
    const Case cases[] = {
        {false, 0, false, "Enter/Tab: következő  Shift-Tab/Fel: előző  F2: mentés  Esc: bezárás"},
        {true, 0, false, "Csak olvasás  Enter/Tab: következő  Shift-Tab/Fel: előző  Esc: bezárás"},
        // 46 columns of keys, 7 blanks, 25 of the count.
        {false, 1, false, "Enter/Tab/Fel: mezők  F2: mentés  Esc: bezárás       1 másik gép mentett azóta"},
        {false, 12, false, "Enter/Tab/Fel: mezők  F2: mentés  Esc: bezárás      12 másik gép mentett azóta"},
        {true, 3, false, "Csak olvasás  Enter/Tab/Fel: mezők  Esc: bezárás     3 másik gép mentett azóta"},
        {false, 2, true, "Enter/Tab/Fel: mezők  F2: mentés  Esc: bezárás    Másik gép törölte a csapatot"},
    };
    for (const Case& c : cases) {
        const Cp852Text row = formStatusRow(c.readOnly, c.others, c.removed);
        EXPECT_EQ(cp852::toUtf8(row), c.row) << c.others;
        EXPECT_LE(row.size(), 78u) << c.others;
        if (c.others > 0 || c.removed) {
            EXPECT_EQ(row.size(), 78u) << c.others;
        }
    }
}

}  // namespace
}  // namespace zk::entry
