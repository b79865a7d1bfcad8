// Nothing typed is lost without a word: a form interrupted (the program's
// interruption handler run as a console backend runs it on Ctrl-C, a
// hang-up or a request to terminate) leaves its values in 15korvex.rec;
// the next start shows them and offers them back; a clean end, a dropped
// offer and a read-only program leave no recovery file of their own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/loader.h"
#include "entry/data_document.h"
#include "entry/folder_lock.h"
#include "entry/forms/entry_program.h"
#include "entry/forms/recovery_file.h"
#include "entry/store_fixtures.h"
#include "support/data_files.h"
#include "support/key_scripts.h"
#include "support/texts.h"
#include "tui/headless_console.h"
#include "tui/interruption.h"
#include "tui/keys.h"

namespace zk::entry {
namespace {

using namespace zk::test;
using zk::entry::test::filesIn;
using zk::entry::test::readBytes;
using Keys = std::vector<int>;
using zk::test::operator+;

const int Down = ext(key::Down), Home = ext(key::Home), Ins = ext(key::Ins), F2 = ext(key::F2);
constexpr int Enter = key::Enter, Esc = key::Esc;

Keys row(int n) {
    Keys keys{Home};
    for (int i = 1; i < n; ++i) keys.push_back(Down);
    keys.push_back(Enter);
    return keys;
}

// From the day menu, where the offer leaves the program: Esc ends it.
struct Interrupted {};

// A session from the title box on. Interrupted: when the keys have run out
// the program is interrupted (Ctrl-C's 130) instead of reading on, and
// ends there; otherwise the closing box's key ends it.
struct Session {
    HeadlessConsole console{ConsoleRecording{false, true, false}};
    bool interrupted = false;

    Session(const std::string& folder, const Keys& keys, bool interrupt) {
        pushKeys(console, Keys{'x'} + keys + (interrupt ? Keys{} : Keys{'x'}));
        if (interrupt) {
            console.beforeKeyRead = [this] {
                if (console.pendingKeys() == 0 && !interrupted) {
                    interrupted = true;
                    runInterruptionHandler(130);
                    throw Interrupted{};
                }
            };
        }
        Toolkit toolkit(console);
        try {
            runEntryProgram(toolkit, {folder}, [] { return std::string("10:42:05"); });
        } catch (const Interrupted&) {
        } catch (const KeysExhausted&) {
            ADD_FAILURE() << "the program read more keys than the script holds; screen:\n" << console.screenText();
        }
        EXPECT_EQ(interrupted, interrupt);
        EXPECT_EQ(console.pendingKeys(), 0u) << "keys left over; screen:\n" << console.screenText();
    }

    // Some screen at a key read showed the text on row r (UTF-8).
    bool shownOnRow(int r, const std::string& text) const {
        for (const ScreenModel& screen : console.screensAtKeyReads()) {
            if (textOf(screen, 1, r, 80).find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Some screen showed all the texts at once.
    bool shownTogether(const std::vector<std::string>& texts) const {
        for (const ScreenModel& screen : console.screensAtKeyReads()) {
            std::string all;
            for (int r = 1; r <= 25; ++r) all += textOf(screen, 1, r, 80) + "\n";
            bool every = true;
            for (const std::string& t : texts) every = every && all.find(t) != std::string::npos;
            if (every) return true;
        }
        return false;
    }
};

KeptField kept(std::size_t index, const char* name, const char* text) { return KeptField{index, cp(name), cp(text)}; }

// Sas and Zebra in the file, in that order; the menus show them in name
// order, which is the same.
void writeSasAndZebra(const TempDir& dir) {
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas"), namedTeam("Zebra")});
}

std::string recFile(const TempDir& dir) { return dir.path() + "15korvex.rec"; }
std::string dataFile(const TempDir& dir) { return dir.path() + "15korvex.dat"; }

TeamRecord teamInFile(const TempDir& dir, int team) {
    const std::vector<std::uint8_t> bytes = readBytes(dataFile(dir));
    TeamRecord record;
    EXPECT_GE(bytes.size(), (static_cast<std::size_t>(team) + 1) * RecordSize);
    if (bytes.size() >= (static_cast<std::size_t>(team) + 1) * RecordSize) {
        decodeRecord(bytes.data() + static_cast<std::size_t>(team) * RecordSize, record);
    }
    return record;
}

// Zebra's day 2: the start time left with 08:00:00, the finish time typed
// as far as 11:3.
const Recovery ZebraHalfTyped{KeptForm::Day, 2, cp("Zebra"), 2,
                              KeptValues{{kept(0, "Rajtidő:", "08:00:00")}, kept(1, "Célidő:", "11:3")}};

TEST(RecoveryFile, ReadsBackWhatItWrote) {
    const std::vector<Recovery> cases{
        ZebraHalfTyped,
        Recovery{KeptForm::Roster, 0, {}, 0, KeptValues{{}, kept(0, "Csapat neve:", "Új\tcsapat \\ név")}},
        Recovery{KeptForm::BasicData, 0, {}, 0,
                 KeptValues{{kept(0, "Terep:", "Mátra"), kept(12, "Pontfogás (2. nap):", " 30")}, std::nullopt}},
    };
    for (const Recovery& r : cases) {
        const std::optional<Recovery> back = parseRecovery(recoveryText(r));
        ASSERT_TRUE(back.has_value()) << recoveryText(r);
        EXPECT_EQ(*back, r) << recoveryText(r);
    }
}

TEST(RecoveryFile, IsALineATabbedText) {
    EXPECT_EQ(recoveryText(ZebraHalfTyped),
              "zerkam15-entry recovery 1\n"
              "form\tday\n"
              "team\t2\tZebra\n"
              "day\t2\n"
              "field\t0\tRajtidő:\t08:00:00\n"
              "typing\t1\tCélidő:\t11:3\n");
}

TEST(RecoveryFile, RefusesWhatIsNotOneWhole) {
    const std::string whole = recoveryText(ZebraHalfTyped);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut inside its last line", whole.substr(0, whole.size() - 3)},
        {"another heading", "zerkam15-entry recovery 2\n" + whole.substr(whole.find('\n') + 1)},
        {"no day line", "zerkam15-entry recovery 1\nform\tday\nteam\t2\tZebra\n"},
        {"a day form without a day", "zerkam15-entry recovery 1\nform\tday\nteam\t2\tZebra\nday\t0\n"},
        {"a day beyond the fourth", "zerkam15-entry recovery 1\nform\tday\nteam\t2\tZebra\nday\t5\n"},
        {"an unknown form", "zerkam15-entry recovery 1\nform\tsheet\nteam\t0\t\nday\t0\n"},
        {"an unknown line", whole + "colour\tred\n"},
        {"a field without its text", whole + "field\t3\tVétel:\n"},
        {"a broken escape", whole + "field\t3\tVétel:\t1\\x\n"},
        {"two typed fields", whole + "typing\t2\tVárakozás:\t0:1\n"},
    };
    for (const auto& c : cases) EXPECT_FALSE(parseRecovery(c.text).has_value()) << c.name;
}

TEST(Recovery, AnInterruptedFormKeepsWhatWasTypedBesideTheData) {
    TempDir dir;
    writeSasAndZebra(dir);
    const std::vector<std::uint8_t> before = readBytes(dataFile(dir));
    Session s(dir.path(), row(2) + row(2) + typedKeys("08:00:00") + Keys{Enter} + typedKeys("11:3"), true);
    Recovery found;
    ASSERT_EQ(readRecovery(recFile(dir), found), RecoveryRead::Read);
    EXPECT_EQ(found, ZebraHalfTyped);
    EXPECT_EQ(readBytes(dataFile(dir)), before);
}

TEST(Recovery, ANewTeamInterruptedKeepsItsName) {
    TempDir dir;
    writeSasAndZebra(dir);
    Session s(dir.path(), row(6) + Keys{Ins} + typedKeys("Alfa"), true);
    Recovery found;
    ASSERT_EQ(readRecovery(recFile(dir), found), RecoveryRead::Read);
    EXPECT_EQ(found, (Recovery{KeptForm::Roster, 0, {}, 0, KeptValues{{}, kept(0, "Csapat neve:", "Alfa")}}));
}

TEST(Recovery, NothingUnsavedNothingKept) {
    struct Case {
        const char* name;
        Keys keys;
    };
    const std::vector<Case> cases{
        {"in the menu", row(2)},
        {"a form opened, nothing typed", row(2) + row(1)},
        {"a form saved", row(2) + row(1) + typedKeys("08:00:00") + Keys{F2}},
        {"a form dropped", row(2) + row(1) + typedKeys("08:00:00") + Keys{Esc, 'n'}},
        {"a value typed back as it was", row(6) + row(1) + typedKeys("Sas") + Keys{Enter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeSasAndZebra(dir);
        Session s(dir.path(), c.keys, true);
        EXPECT_FALSE(std::filesystem::exists(recFile(dir)));
    }
}

TEST(Recovery, TheNextStartShowsTheKeptValuesAndPutsThemBackUnsaved) {
    TempDir dir;
    writeSasAndZebra(dir);
    std::string error;
    ASSERT_TRUE(writeRecovery(recFile(dir), ZebraHalfTyped, error)) << error;
    // i: the day form opens with 08:00:00 in place and the finish time
    // where its typing stopped; "0:00" finishes it, F2 saves.
    Session s(dir.path(), Keys{'i'} + typedKeys("0:00") + Keys{F2, Esc}, false);
    EXPECT_TRUE(s.shownTogether({"Mentetlen változások", "Zebra, 2. nap", "Rajtidő: 08:00:00",
                                 "Célidő: 11:3 (félbehagyva)", "Visszaállítsam a mentetlen változásokat? (i/n)"}))
        << s.console.screenText();
    EXPECT_TRUE(s.shownTogether({"Zebra (2. nap)", "08:00:00", "11:3"}));
    EXPECT_TRUE(s.shownOnRow(25, "Mentve 10:42:05 - Zebra, 2. nap"));
    const TeamRecord zebra = teamInFile(dir, 2);
    EXPECT_EQ(cp852::toUtf8(zebra.teamName.text()), "Zebra");
    EXPECT_EQ(cp852::toUtf8(zebra.days[2].startTime.text()), "08:00:00");
    EXPECT_EQ(cp852::toUtf8(zebra.days[2].finishTime.text()), "11:30:00");
    EXPECT_FALSE(std::filesystem::exists(recFile(dir)));
}

TEST(Recovery, RestoredValuesCanStillBeDroppedAndThenNothingIsWritten) {
    TempDir dir;
    writeSasAndZebra(dir);
    const std::vector<std::uint8_t> before = readBytes(dataFile(dir));
    std::string error;
    ASSERT_TRUE(writeRecovery(recFile(dir), ZebraHalfTyped, error)) << error;
    // Restored they are unsaved changes: Esc asks before dropping them.
    Session s(dir.path(), Keys{'i', Esc, 'n', Esc}, false);
    EXPECT_TRUE(s.shownOnRow(25, "Mentsem a változásokat? (i/n)"));
    EXPECT_EQ(readBytes(dataFile(dir)), before);
    EXPECT_FALSE(std::filesystem::exists(recFile(dir)));
}

TEST(Recovery, DeclinedTheKeptValuesAreGoneAndTheDataUntouched) {
    TempDir dir;
    writeSasAndZebra(dir);
    const std::vector<std::uint8_t> before = readBytes(dataFile(dir));
    std::string error;
    ASSERT_TRUE(writeRecovery(recFile(dir), ZebraHalfTyped, error)) << error;
    Session s(dir.path(), Keys{'n', Esc}, false);
    EXPECT_TRUE(s.shownOnRow(25, "Visszaállítsam a mentetlen változásokat? (i/n)"));
    EXPECT_FALSE(s.shownTogether({"Zebra (2. nap)"}));
    EXPECT_EQ(readBytes(dataFile(dir)), before);
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"15korvex.dat", "15korvex.lck"}));
}

TEST(Recovery, ValuesOfATeamNoLongerThereAreKeptUnlessDropped) {
    for (const int answer : {'n', 'i'}) {
        TempDir dir;
        writeSasAndZebra(dir);
        Recovery gone = ZebraHalfTyped;
        gone.teamName = cp("Holló");
        std::string error;
        ASSERT_TRUE(writeRecovery(recFile(dir), gone, error)) << error;
        // The message slides through row 25 and reads a key on its way.
        Session s(dir.path(), Keys{'x', answer, Esc}, false);
        EXPECT_TRUE(s.shownOnRow(25, "Eldobjam a mentetlen változásokat? (i/n)"));
        EXPECT_EQ(std::filesystem::exists(recFile(dir)), answer == 'n');
    }
}

TEST(Recovery, AReadOnlyProgramNeitherOffersNorKeeps) {
    TempDir dir;
    writeSasAndZebra(dir);
    std::string error;
    ASSERT_TRUE(writeRecovery(recFile(dir), ZebraHalfTyped, error)) << error;
    const std::vector<std::uint8_t> theirs = readBytes(recFile(dir));
    // A folder that cannot hold the lock (a folder in the lock file's place).
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(dir.path() + LockFileName)));
    Session s(dir.path(), row(1) + row(1) + typedKeys("07:00:00"), true);
    EXPECT_FALSE(s.shownOnRow(25, "Visszaállítsam"));
    EXPECT_EQ(readBytes(recFile(dir)), theirs);
}

TEST(Recovery, AnUnreadableRecoveryFileIsToldAndLeftAsItIs) {
    TempDir dir;
    writeSasAndZebra(dir);
    test::writeBytes(recFile(dir), {'z', 'k', '\n'});
    Session s(dir.path(), Keys{'x', Esc}, false);
    EXPECT_TRUE(s.shownOnRow(25, "A mentetlen változások állománya (15korvex.rec) nem olvasható."));
    EXPECT_EQ(readBytes(recFile(dir)), (std::vector<std::uint8_t>{'z', 'k', '\n'}));
}

}  // namespace
}  // namespace zk::entry
