// The journal as the judges leave it: a scripted run of saves through the
// store, then zerkam15-datafile history against the changes made by hand,
// restore --to N against the file after each save byte for byte, and what
// history and the next start say of a data file another program wrote.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "entry/data_store.h"
#include "journal/journal.h"
#include "store_fixtures.h"
#include "support/data_files.h"
#include "support/language_environment.h"
#include "support/program_run.h"
#include "support/texts.h"
#include "text/cp852.h"

namespace zk::entry {
namespace {

// 2027-01-03 09:00:00 UTC.
constexpr std::time_t kNine = 1798966800;

// The journal's times in UTC, whatever the zone of the one who runs the
// tests.
class InUtc {
public:
    InUtc() {
        if (const char* tz = std::getenv("TZ")) before_ = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~InUtc() {
        if (before_) {
            ::setenv("TZ", before_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> before_;
};

zk::test::ProgramRun datafile(const std::vector<std::string>& args) {
    return zk::test::runProgramCapturing(zk::test::builtProgram("zerkam15-datafile"), args);
}

// Three saves of two judges' stations, over a file that was there before
// the journal; the file after each.
struct Script {
    zk::test::TempDir dir;
    std::vector<std::vector<std::uint8_t>> after;
    std::vector<std::uint8_t> first;

    Script() {
        zk::test::writeDataFile(dir.path(), zk::test::plainCompetitionRecord(),
                                {zk::test::namedTeam("Sas"), zk::test::namedTeam("Rigó")});
        first = test::readBytes(dir.path() + "15korvex.dat");
        DataStore store(dir.path());
        EXPECT_EQ(store.open().outcome, OpenOutcome::Opened);
        EXPECT_EQ(store.journalNotice(), JournalNotice::None);
        save(store, "gep1", 0, [](DataDocument& d) {
            d.team(2).days[2].startTime = "10:00:00";
            d.team(2).days[2].tasksResult = 5;
        });
        save(store, "gep2", 5, [](DataDocument& d) {
            d.removeTeam(1);
            TeamRecord holló = zk::test::namedTeam("Holló");
            holló.persons[1] = zk::test::cp("Kiss Anna");
            d.addTeam(holló);
        });
        save(store, "gep1", 10, [](DataDocument& d) {
            d.record0().persons[TerrainSlot] = zk::test::cp("Bükk");
            d.team(1).days[2].finishTime = "11:30:00";
        });
    }

    template <typename Edit>
    void save(DataStore& store, const char* station, int minutes, Edit edit) {
        store.setStation(station);
        edit(store.document());
        SaveOptions options;
        options.time = kNine + 60 * minutes;
        const SaveResult saved = store.save(options);
        EXPECT_TRUE(saved.ok()) << saved.detail;
        after.push_back(test::readBytes(dir.path() + "15korvex.dat"));
    }
};

TEST(JournalHistory, ListsTheChangesMadeByHand) {
    const InUtc utc;
    const Script script;
    const zk::test::ProgramRun csv = datafile({"history", script.dir.path(), "--format", "csv"});
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(csv.out,
              "entry,time,station,team,name,day,field,old,new\r\n"
              "1,2027-01-03T09:00:00+00:00,gep1,2,Rigó,2,startTime,00:00:00,10:00:00\r\n"
              "1,2027-01-03T09:00:00+00:00,gep1,2,Rigó,2,tasksResult,0,5\r\n"
              "2,2027-01-03T09:05:00+00:00,gep2,2,Holló,,teamName,,Holló\r\n"
              "2,2027-01-03T09:05:00+00:00,gep2,2,Holló,,persons[1],,Kiss Anna\r\n"
              "2,2027-01-03T09:05:00+00:00,gep2,1,Sas,,teamName,Sas,\r\n"
              "3,2027-01-03T09:10:00+00:00,gep1,0,,,terrain,-,Bükk\r\n"
              "3,2027-01-03T09:10:00+00:00,gep1,1,Rigó,2,finishTime,00:00:00,11:30:00\r\n");

    const zk::test::ProgramRun text = datafile({"history", script.dir.path(), "--team", "Rigó", "--day", "2"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out,
              "#1 2027-01-03T09:00:00+00:00 gep1\n"
              "  team 2 Rigó, day 2: startTime: \"00:00:00\" -> \"10:00:00\"\n"
              "  team 2 Rigó, day 2: tasksResult: 0 -> 5\n"
              "#3 2027-01-03T09:10:00+00:00 gep1\n"
              "  team 1 Rigó, day 2: finishTime: \"00:00:00\" -> \"11:30:00\"\n");

    const zk::test::ProgramRun all = datafile({"history", script.dir.path()});
    EXPECT_EQ(all.out,
              "#1 2027-01-03T09:00:00+00:00 gep1\n"
              "  team 2 Rigó, day 2: startTime: \"00:00:00\" -> \"10:00:00\"\n"
              "  team 2 Rigó, day 2: tasksResult: 0 -> 5\n"
              "#2 2027-01-03T09:05:00+00:00 gep2\n"
              "  team 2 Holló: teamName: null -> \"Holló\"\n"
              "  team 2 Holló: persons[1]: null -> \"Kiss Anna\"\n"
              "  team 1 Sas: teamName: \"Sas\" -> null\n"
              "#3 2027-01-03T09:10:00+00:00 gep1\n"
              "  competition: terrain: \"-\" -> \"Bükk\"\n"
              "  team 1 Rigó, day 2: finishTime: \"00:00:00\" -> \"11:30:00\"\n");
}

// The same in Hungarian under a Hungarian locale; the field names stay as
// the JSON has them.
TEST(JournalHistory, SpeaksHungarianUnderAHungarianLocale) {
    const InUtc utc;
    const Script script;
    const zk::test::LanguageEnvironment language("hu_HU.UTF-8");
    const zk::test::ProgramRun text = datafile({"history", script.dir.path(), "--team", "Rigó", "--day", "2"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out,
              "#1 2027-01-03T09:00:00+00:00 gep1\n"
              "  2. csapat Rigó, 2. nap: startTime: \"00:00:00\" -> \"10:00:00\"\n"
              "  2. csapat Rigó, 2. nap: tasksResult: 0 -> 5\n"
              "#3 2027-01-03T09:10:00+00:00 gep1\n"
              "  1. csapat Rigó, 2. nap: finishTime: \"00:00:00\" -> \"11:30:00\"\n");
    const zk::test::ProgramRun missing = datafile({"restore", script.dir.path(), "--to", "9"});
    EXPECT_EQ(missing.err, "zerkam15-datafile: " + script.dir.path() + "15korvex.jnl: a naplóban nincs 9. bejegyzés\n");
}

TEST(JournalRestore, WritesTheFileAfterEachSaveByteForByteAndIsJournalled) {
    const InUtc utc;
    const Script script;
    const std::string data = script.dir.path() + "15korvex.dat";
    const std::string backup = script.dir.path() + "15korvex.bak";
    std::vector<std::uint8_t> current = script.after[2];
    // Back and forth: each save's file, each time with the one it replaced
    // as the backup.
    for (int n : {1, 3, 2}) {
        SCOPED_TRACE(n);
        const zk::test::ProgramRun restored = datafile({"restore", script.dir.path(), "--to", std::to_string(n),
                                                        "--station", "gep3"});
        EXPECT_EQ(restored.exitCode, 0) << restored.err;
        EXPECT_EQ(test::readBytes(data), script.after[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(test::readBytes(backup), current);
        current = test::readBytes(data);
    }
    const journal::JournalContents journal = journal::parseJournal(zk::test::fileContents(script.dir.path() + "15korvex.jnl"));
    EXPECT_TRUE(journal.damage.empty());
    ASSERT_EQ(journal.entries.size(), 6u);
    EXPECT_EQ(journal.entries[3].restoredTo, std::optional<std::int64_t>(1));
    EXPECT_EQ(journal.entries[3].station, "gep3");
    EXPECT_EQ(journal.entries[5].restoredTo, std::optional<std::int64_t>(2));
    // The restores themselves can be restored to.
    const zk::test::ProgramRun again = datafile({"restore", script.dir.path(), "--to", "4"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(test::readBytes(data), script.after[0]);
    // And the state before the journal, which its first entry carries.
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(journal::fileAfterEntry(journal, 1, bytes, error)) << error;
    EXPECT_EQ(bytes, script.after[0]);
    // The next start agrees with it.
    DataStore store(script.dir.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
    EXPECT_EQ(store.journalNotice(), JournalNotice::None);

    const zk::test::ProgramRun history = datafile({"history", script.dir.path()});
    EXPECT_NE(history.out.find("#4 "), std::string::npos);
    EXPECT_NE(history.out.find(" gep3: the data file restored as it stood after #1\n"), std::string::npos) << history.out;
}

TEST(JournalRestore, RefusesWhatTheJournalCannotGiveButNotAFolderOpenForEntry) {
    const Script script;
    const std::string data = script.dir.path() + "15korvex.dat";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    const std::string jnl = script.dir.path() + "15korvex.jnl";
    const Case cases[] = {
        {{"restore", script.dir.path(), "--to", "9"}, 1, "zerkam15-datafile: " + jnl + ": the journal has no entry 9\n"},
        {{"restore", script.dir.path(), "--to", "0"}, 2,
         "zerkam15-datafile: --to takes the number of a journal entry, not 0\nTry 'zerkam15-datafile --help'.\n"},
        {{"restore", script.dir.path()}, 2,
         "zerkam15-datafile: restore takes DIR and --to N\nTry 'zerkam15-datafile --help'.\n"},
    };
    for (const Case& c : cases) {
        const zk::test::ProgramRun run = datafile(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(test::readBytes(data), script.after[2]);
    }
    // An entry program with the folder open holds no lock between its
    // saves: the restore goes through.
    DataStore holder(script.dir.path());
    ASSERT_EQ(holder.open().outcome, OpenOutcome::Opened);
    const zk::test::ProgramRun open = datafile({"restore", script.dir.path(), "--to", "1"});
    EXPECT_EQ(open.exitCode, 0) << open.err;
    EXPECT_EQ(test::readBytes(data), script.after[0]);
}

// Another program writes the data file: history and the next start say so,
// and the next save carries that file whole, so that it too can be
// restored.
TEST(JournalMismatch, IsSaidAndTheFileWrittenOutsideIsKept) {
    const InUtc utc;
    const Script script;
    zk::test::writeDataFile(script.dir.path(), zk::test::plainCompetitionRecord(), {zk::test::namedTeam("Idegen")});
    const std::vector<std::uint8_t> outside = test::readBytes(script.dir.path() + "15korvex.dat");

    const zk::test::ProgramRun history = datafile({"history", script.dir.path()});
    EXPECT_EQ(history.exitCode, 1);
    EXPECT_EQ(history.err, "zerkam15-datafile: " + script.dir.path() +
                               "15korvex.dat is not the file the journal's last save left: another program wrote or "
                               "removed it\n");

    {
        DataStore store(script.dir.path());
        ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
        EXPECT_EQ(store.journalNotice(), JournalNotice::FileChanged);
        EXPECT_EQ(store.journalNoticeEntry(), 3);
        store.document().team(1).frameGameResult = 12;
        SaveOptions options;
        options.time = kNine + 3600;
        ASSERT_TRUE(store.save(options).ok());
    }  // the program ends, the folder's lock with it
    const std::vector<std::uint8_t> saved = test::readBytes(script.dir.path() + "15korvex.dat");

    const zk::test::ProgramRun listed = datafile({"history", script.dir.path()});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("(the data file was changed outside the journal here)\n#4 "), std::string::npos)
        << listed.out;
    const zk::test::ProgramRun restored = datafile({"restore", script.dir.path(), "--to", "4"});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;  // nothing to write: it is that file
    EXPECT_EQ(restored.out, script.dir.path() + "15korvex.dat is already as it stood after entry 4; nothing written\n");
    EXPECT_EQ(test::readBytes(script.dir.path() + "15korvex.dat"), saved);
    EXPECT_EQ(test::readBytes(script.dir.path() + "15korvex.bak"), outside);
    // The file written outside, whole in entry 4, is what entry 3's save
    // was followed by; restoring to 3 gives the journal's file again.
    const zk::test::ProgramRun third = datafile({"restore", script.dir.path(), "--to", "3"});
    EXPECT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(test::readBytes(script.dir.path() + "15korvex.dat"), script.after[2]);
    EXPECT_EQ(test::readBytes(script.dir.path() + "15korvex.bak"), saved);
}

// A torn last entry (a stop in the middle of writing it, on a file system
// that does not write an entry at once) is found; the next save goes on
// after it on a line of its own.
TEST(JournalDamaged, ATornTailIsToldAndTheNextSaveGoesOnAfterIt) {
    const InUtc utc;
    const Script script;
    const std::string jnl = script.dir.path() + "15korvex.jnl";
    std::string text = zk::test::fileContents(jnl);
    text.resize(text.size() - 30);
    test::writeBytes(jnl, std::vector<std::uint8_t>(text.begin(), text.end()));

    DataStore store(script.dir.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
    // The last whole entry is the second: the file is as the third left
    // it, which the journal no longer has.
    EXPECT_EQ(store.journalNotice(), JournalNotice::FileChanged);
    store.document().team(1).frameGameResult = 3;
    ASSERT_TRUE(store.save().ok());
    const journal::JournalContents journal = journal::parseJournal(zk::test::fileContents(jnl));
    ASSERT_EQ(journal.damage.size(), 1u);
    EXPECT_EQ(journal.damage[0], "line 3: the entry does not match its checksum (altered or broken); left out");
    ASSERT_EQ(journal.entries.size(), 3u);
    EXPECT_EQ(journal.entries[2].n, 3);
    EXPECT_EQ(journal::agreementOf(journal, journal::digestOf(test::readBytes(script.dir.path() + "15korvex.dat"))),
              journal::Agreement::Agrees);
    const zk::test::ProgramRun history = datafile({"history", script.dir.path()});
    EXPECT_EQ(history.exitCode, 1);
    EXPECT_EQ(history.err, "zerkam15-datafile: " + jnl +
                               ": line 3: the entry does not match its checksum (altered or broken); left out\n");
}

// A merged save, with a field both stations changed: history says onto
// which entry it merged, who saved meanwhile, and what was chosen.
TEST(JournalHistory, ShowsMergesAndChoices) {
    const InUtc utc;
    zk::test::TempDir dir;
    zk::test::writeDataFile(dir.path(), zk::test::plainCompetitionRecord(), {zk::test::namedTeam("Sas")});
    DataStore a(dir.path()), b(dir.path());
    a.setStation("rajt");
    b.setStation("cél");
    ASSERT_TRUE(a.open().ok());
    a.document().team(1).frameGameResult = 2;
    SaveOptions at;
    at.time = kNine;
    ASSERT_TRUE(a.save(at).ok());
    ASSERT_TRUE(b.open().ok());
    a.document().team(1).days[1].startTime = "08:00:00";
    at.time = kNine + 60;
    ASSERT_TRUE(a.save(at).ok());
    b.document().team(1).days[1].startTime = "08:05:00";
    b.document().team(1).days[1].tasksResult = 3;
    const SaveResult asked = b.save();
    ASSERT_EQ(asked.failure, SaveFailure::NeedsChoice);
    ASSERT_EQ(asked.merge.fields.size(), 1u);
    SaveOptions chosen;
    chosen.time = kNine + 120;
    chosen.choices.keepMine[asked.merge.fields[0].key] = false;
    ASSERT_TRUE(b.save(chosen).ok());
    const zk::test::ProgramRun text = datafile({"history", dir.path()});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out,
              "#1 2027-01-03T09:00:00+00:00 rajt\n"
              "  team 1 Sas: frameGameResult: 0 -> 2\n"
              "#2 2027-01-03T09:01:00+00:00 rajt\n"
              "  team 1 Sas, day 1: startTime: \"00:00:00\" -> \"08:00:00\"\n"
              "#3 2027-01-03T09:02:00+00:00 cél\n"
              "  merged onto the file of #1, saved meanwhile by rajt\n"
              "  chosen: Sas, day 1: startTime: the other station's \"08:00:00\" kept over \"08:05:00\"\n"
              "  team 1 Sas, day 1: tasksResult: 0 -> 3\n");
}

}  // namespace
}  // namespace zk::entry
