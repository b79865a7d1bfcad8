// Several stores on one folder, each saving in turn: every save merges its
// own edits onto what the others saved, a field both changed is put to the
// judge, and the journal names every station and choice.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "entry/data_store.h"
#include "entry/derived_fields.h"
#include "journal/journal.h"
#include "journal/journal_fields.h"
#include "store_fixtures.h"
#include "support/data_files.h"
#include "text/cp852.h"

namespace zk::entry {
namespace {

// Parses the journal from its bytes on disk and not from anything the store holds, so any store on
// the folder gives the same entries, those of the other stations too.
journal::JournalContents journalOf(const DataStore& store) {
    const std::vector<std::uint8_t> bytes = test::readBytes(store.journalPath());
    return journal::parseJournal(std::string(bytes.begin(), bytes.end()));
}

// Both stores open the file before either saves, so b saves against a file it has not read. The
// two edits touch different fields of one team's day, so the merge has nothing to ask, and a
// reader opened afterwards must find both.
TEST(MergingSaves, TwoStationsChangingTwoFieldsOfOneTeamBothStay) {
    zk::test::TempDir dir;
    test::writeThreeTeams(dir);
    DataStore a(dir.path()), b(dir.path());
    a.setStation("bíró-A");
    b.setStation("bíró-B");
    ASSERT_TRUE(a.open().ok());
    ASSERT_TRUE(b.open().ok());
    a.document().team(1).days[2].startTime = "09:15:00";
    b.document().team(1).days[2].tasksResult = 11;
    ASSERT_TRUE(a.save(test::quickSave()).ok());
    const SaveResult second = b.save(test::quickSave());
    ASSERT_TRUE(second.ok()) << second.detail;

    DataStore reader(dir.path());
    ASSERT_TRUE(reader.open().ok());
    EXPECT_EQ(std::string(reader.document().team(1).days[2].startTime.view()), "09:15:00");
    EXPECT_EQ(reader.document().team(1).days[2].tasksResult, 11);
    // What b holds is what it wrote.
    EXPECT_EQ(b.document().bytes(), test::readBytes(b.dataFilePath()));
    // The merge must count as b's new starting point: a's startTime, which b never typed, may not
    // show up as an unsaved change of b.
    EXPECT_FALSE(b.unsavedChanges());

    const journal::JournalContents jnl = journalOf(reader);
    // Guards the size() - 2 below, which would wrap around on a journal of fewer than two entries.
    ASSERT_GE(jnl.entries.size(), 2u);
    const journal::Entry& first = jnl.entries[jnl.entries.size() - 2];
    const journal::Entry& last = jnl.entries.back();
    EXPECT_EQ(first.station, "bíró-A");
    EXPECT_EQ(last.station, "bíró-B");
    ASSERT_EQ(first.changes.size(), 1u);
    EXPECT_EQ(first.changes[0].field, "startTime");
    ASSERT_EQ(last.changes.size(), 1u);  // only its own change
    EXPECT_EQ(last.changes[0].field, "tasksResult");
    EXPECT_EQ(last.changes[0].day, 2);
    ASSERT_TRUE(last.merge.is_object());
    // The entry names the station whose save came in between, while its changes list holds b's own
    // edit alone.
    EXPECT_EQ(last.merge["stations"], journal::Json::array({"bíró-A"}));
    EXPECT_EQ(last.merge["onto"], journal::Json(nullptr));  // read before any journalled save
}

// Runs once for each answer, in a fresh folder each time. The first b.save must stop with
// NeedsChoice; the second repeats it with the answer filled in under the key the first one
// returned.
TEST(MergingSaves, OneFieldChangedByBothIsChosenByTheSecond) {
    for (const bool keepMine : {true, false}) {
        SCOPED_TRACE(keepMine ? "mine kept" : "theirs kept");
        zk::test::TempDir dir;
        test::writeThreeTeams(dir);
        DataStore a(dir.path()), b(dir.path());
        a.setStation("A");
        b.setStation("B");
        ASSERT_TRUE(a.open().ok());
        // A first save, so that b reads a journalled file.
        a.document().team(2).frameGameResult = 3;
        ASSERT_TRUE(a.save(test::quickSave()).ok());
        ASSERT_TRUE(b.open().ok());
        a.document().team(2).days[1].finishTime = "11:00:00";
        b.document().team(2).days[1].finishTime = "11:30:00";
        b.document().team(3).days[1].tasksResult = 4;  // b's alone: kept whatever is chosen
        // A fixed time for a's save, so that the time shown with the conflict can be compared
        // exactly further down.
        SaveOptions at = test::quickSave();
        at.time = 1800000000;
        ASSERT_TRUE(a.save(at).ok());
        const std::vector<std::uint8_t> afterA = test::readBytes(a.dataFilePath());

        const SaveResult asked = b.save(test::quickSave());
        ASSERT_EQ(asked.failure, SaveFailure::NeedsChoice);
        // A save that has to ask must leave the file as a wrote it, since the judge may take any
        // time to answer or not answer at all.
        EXPECT_EQ(test::readBytes(a.dataFilePath()), afterA);  // nothing written
        ASSERT_EQ(asked.merge.fields.size(), 1u);
        const ConflictShown& shown = asked.merge.fields[0];
        EXPECT_EQ(shown.team, "Rigó");
        EXPECT_EQ(shown.day, 1);
        EXPECT_EQ(shown.field, "finishTime");
        EXPECT_EQ(shown.mine, journal::Json("11:30:00"));
        EXPECT_EQ(shown.theirs, journal::Json("11:00:00"));
        EXPECT_EQ(shown.station, "A");
        EXPECT_EQ(shown.time, journal::localTimeText(1800000000));

        SaveOptions chosen = test::quickSave();
        // The answer is looked up by the key from the question, so it has to be taken from this
        // asked result. True keeps b's 11:30:00, false a's 11:00:00.
        chosen.choices.keepMine[shown.key] = keepMine;
        const SaveResult saved = b.save(chosen);
        ASSERT_TRUE(saved.ok()) << saved.detail;
        DataStore reader(dir.path());
        ASSERT_TRUE(reader.open().ok());
        EXPECT_EQ(std::string(reader.document().team(2).days[1].finishTime.view()), keepMine ? "11:30:00" : "11:00:00");
        EXPECT_EQ(reader.document().team(3).days[1].tasksResult, 4);
        EXPECT_EQ(reader.document().team(2).frameGameResult, 3);

        const journal::JournalContents jnl = journalOf(reader);
        const journal::Entry& last = jnl.entries.back();
        EXPECT_EQ(last.station, "B");
        ASSERT_TRUE(last.merge.is_object());
        // The entry whose file b had read, not the one it merged with: b opened after entry 1, a
        // then wrote entry 2, and b's entry 3 still says 1.
        EXPECT_EQ(last.merge["onto"], journal::Json(1));
        ASSERT_EQ(last.merge["choices"].size(), 1u);
        const journal::Json& choice = last.merge["choices"][0];
        EXPECT_EQ(choice["team"], "Rigó");
        EXPECT_EQ(choice["field"], "finishTime");
        // Both values are journalled whichever was kept, so the one given up can still be read
        // there.
        EXPECT_EQ(choice["mine"], "11:30:00");
        EXPECT_EQ(choice["theirs"], "11:00:00");
        EXPECT_EQ(choice["kept"], keepMine ? "mine" : "theirs");
    }
}

// Adding a team must not clash with an edit of another team, in either order of saving. In the
// second half each store edits what it holds: b the team that a added, a team 1, whose testResult
// b has changed in the file meanwhile.
TEST(MergingSaves, ATeamAddedInOneAndEditedInTheOther) {
    zk::test::TempDir dir;
    test::writeThreeTeams(dir);
    DataStore a(dir.path()), b(dir.path());
    ASSERT_TRUE(a.open().ok());
    ASSERT_TRUE(b.open().ok());
    ASSERT_EQ(a.document().addTeam(zk::test::namedTeam("Varjú")), 4);
    b.document().team(1).days[3].testResult = 9;
    ASSERT_TRUE(a.save(test::quickSave()).ok());
    ASSERT_TRUE(b.save(test::quickSave()).ok());
    ASSERT_EQ(b.document().teamCount(), 4);  // b holds the file it wrote, a's team too
    b.document().team(4).days[1].startTime = "07:45:00";
    a.document().team(1).days[3].captureResult = 2;
    ASSERT_TRUE(b.save(test::quickSave()).ok());
    // a's document still has the old testResult of team 1 and no startTime for team 4. Neither is
    // an edit of a's, so this save must not put the old values back over b's.
    ASSERT_TRUE(a.save(test::quickSave()).ok());
    DataStore reader(dir.path());
    ASSERT_TRUE(reader.open().ok());
    ASSERT_EQ(reader.document().teamCount(), 4);
    // Names are stored in CP852, so they are turned into UTF-8 before they are compared with the
    // literals here.
    EXPECT_EQ(cp852::toUtf8(Cp852View::fromBytes(reader.document().team(4).teamName.view())), "Varjú");
    EXPECT_EQ(std::string(reader.document().team(4).days[1].startTime.view()), "07:45:00");
    EXPECT_EQ(reader.document().team(1).days[3].testResult, 9);
    EXPECT_EQ(reader.document().team(1).days[3].captureResult, 2);
}

// No field-by-field merge can settle this one, so the question is about the whole team and comes
// in merge.teams, not merge.fields. Its answer goes into keepTeam: true brings the team back with
// b's edit, false lets the removal stand.
TEST(MergingSaves, ATeamRemovedInOneWhileEditedInTheOtherIsAskedFor) {
    for (const bool bringBack : {true, false}) {
        SCOPED_TRACE(bringBack ? "brought back" : "let go");
        zk::test::TempDir dir;
        test::writeThreeTeams(dir);
        DataStore a(dir.path()), b(dir.path());
        a.setStation("A");
        ASSERT_TRUE(a.open().ok());
        ASSERT_TRUE(b.open().ok());
        a.document().removeTeam(2);  // Rigó
        b.document().team(2).days[1].startTime = "08:05:00";
        ASSERT_TRUE(a.save(test::quickSave()).ok());
        const SaveResult asked = b.save(test::quickSave());
        ASSERT_EQ(asked.failure, SaveFailure::NeedsChoice);
        ASSERT_EQ(asked.merge.teams.size(), 1u);
        EXPECT_EQ(asked.merge.teams[0].team, "Rigó");
        EXPECT_EQ(asked.merge.teams[0].kind, TeamQuestion::Kind::RemovedThereEditedHere);
        EXPECT_EQ(asked.merge.teams[0].station, "A");
        SaveOptions chosen = test::quickSave();
        chosen.choices.keepTeam[asked.merge.teams[0].key] = bringBack;
        ASSERT_TRUE(b.save(chosen).ok());
        DataStore reader(dir.path());
        ASSERT_TRUE(reader.open().ok());
        ASSERT_EQ(reader.document().teamCount(), bringBack ? 3 : 2);
        if (bringBack) {
            // The team comes back behind the two that remained, as number 3, and not at its old
            // place 2. Code that remembers a team by its number cannot rely on it across such a
            // merge.
            EXPECT_EQ(cp852::toUtf8(Cp852View::fromBytes(reader.document().team(3).teamName.view())), "Rigó");
            EXPECT_EQ(std::string(reader.document().team(3).days[1].startTime.view()), "08:05:00");
        }
        // For a team the journal's kept is a boolean, where for a field it is the text "mine" or
        // "theirs".
        EXPECT_EQ(journalOf(reader).entries.back().merge["choices"][0]["kept"], bringBack);
    }
}

// Three stores saving in turn, random raw fields changed through the
// store: the file ends as every change applied in the journal's order (a
// field both changed decided for the later save), and its derived fields
// as the viewer computes them.
TEST(MergingSaves, ThreeStoresAHundredRoundsEndAsTheJournalSays) {
    zk::test::TempDir dir;
    test::writeThreeTeams(dir);
    // Taken before any store saves: the journal's changes are replayed onto this state at the end.
    const std::vector<std::uint8_t> initial = test::readBytes(dir.path() + "15korvex.dat");
    std::vector<std::unique_ptr<DataStore>> stores;
    for (const char* station : {"egy", "kettő", "három"}) {
        stores.push_back(std::make_unique<DataStore>(dir.path()));
        stores.back()->setStation(station);
        ASSERT_TRUE(stores.back()->open().ok());
    }
    // The fixed seed makes a failing run repeatable. The numbers drawn through the distribution
    // may still differ from one standard library to another, so the checks below use bounds and
    // not exact counts.
    std::mt19937 random(20270103);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    auto clock = [&] {
        char text[9];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", pick(6, 18), pick(0, 59), pick(0, 59));
        return std::string(text);
    };
    int choicesMade = 0;
    std::size_t written = 0;
    auto nameOf = [](const TeamRecord& t) { return cp852::toUtf8(Cp852View::fromBytes(t.teamName.view())); };
    // The script's own account: each save's fields that differ from what
    // its store read, applied in the order of the saves.
    using Key = std::tuple<std::string, int, std::string>;
    std::map<Key, journal::Json> model;
    for (int round = 0; round < 100; ++round) {
        // The stores take turns, so by its next turn each one is two saves behind: store 0 saves
        // in rounds 0 and 3, with stores 1 and 2 in between. That is what makes conflicts turn up.
        DataStore& store = *stores[static_cast<std::size_t>(round % 3)];
        for (int edits = pick(1, 3); edits > 0; --edits) {
            // Only three teams and two days are drawn from, to make the stores meet on the same
            // fields often. Teams are never added, removed or renamed, so numbers and names stay
            // good as keys for the whole run.
            TeamRecord& team = store.document().team(pick(1, 3));
            DayEntry& day = team.days[static_cast<std::size_t>(pick(1, 2))];
            switch (pick(0, 5)) {
                case 0: day.startTime = clock(); break;
                case 1: day.finishTime = clock(); break;
                case 2: day.tasksResult = static_cast<std::uint16_t>(pick(0, 30)); break;
                case 3: day.testResult = static_cast<std::uint16_t>(pick(0, 30)); break;
                case 4: day.captureResult = static_cast<std::uint16_t>(pick(0, 5)); break;
                default: team.frameGameResult = static_cast<std::uint16_t>(pick(0, 50)); break;
            }
        }
        // Collected before the save, because afterwards the document holds the merged file and the
        // store's own edits can no longer be told from the others'.
        std::vector<std::pair<Key, journal::Json>> mine;
        const std::vector<TeamRecord> read = store.document().teamsAsRead();
        for (int t = 1; t <= 3; ++t) {
            const auto now = journal::teamFieldValues(store.document().team(t));
            // teamsAsRead counts from 0, team() from 1. The two value lists are compared index by
            // index, so both must come in the same field order.
            const auto was = journal::teamFieldValues(read[static_cast<std::size_t>(t - 1)]);
            for (std::size_t k = 0; k < now.size(); ++k) {
                // Derived fields are computed and not typed, so they are left out. A draw that
                // repeats the value read, such as 5 over 5, is no change either.
                if (!now[k].derived && now[k].value != was[k].value) {
                    mine.push_back({{nameOf(store.document().team(t)), now[k].day, now[k].name}, now[k].value});
                }
            }
        }
        SaveResult saved = store.save(test::quickSave());
        if (saved.failure == SaveFailure::NeedsChoice) {
            SaveOptions chosen = test::quickSave();
            // Each conflict is answered with the saving store's own value, so the later save wins.
            // The model depends on this when it simply overwrites its values after each save.
            for (const ConflictShown& field : saved.merge.fields) chosen.choices.keepMine[field.key] = true;
            ASSERT_TRUE(saved.merge.teams.empty());
            ++choicesMade;
            saved = store.save(chosen);
        }
        ASSERT_TRUE(saved.ok()) << "round " << round << ": " << saved.detail;
        // A save may succeed without writing, when the draws changed nothing. Such a round leaves
        // no journal entry and must not be counted.
        written += saved.written ? 1 : 0;
        for (const auto& [key, value] : mine) model[key] = value;
    }
    EXPECT_GT(choicesMade, 0);  // the rounds did meet fields both changed

    const std::vector<std::uint8_t> final = test::readBytes(dir.path() + "15korvex.dat");
    // The journal's changes, in its order, applied to the file at the start.
    std::map<std::tuple<std::string, int, std::string>, journal::Json> expected;
    std::optional<DataDocument> start = DataDocument::fromBytes(initial.data(), initial.size());
    ASSERT_TRUE(start);
    for (int t = 1; t <= start->teamCount(); ++t) {
        for (const journal::FieldValue& v : journal::teamFieldValues(start->team(t))) {
            // Every raw field gets its starting value here, so fields that no save touched are
            // checked as well.
            if (!v.derived) expected[{nameOf(start->team(t)), v.day, v.name}] = v.value;
        }
    }
    const journal::JournalContents jnl = journalOf(*stores[0]);
    EXPECT_TRUE(jnl.damage.empty());
    EXPECT_EQ(jnl.entries.size(), written);  // one entry per save that wrote
    // Up to nine of the hundred rounds may have had nothing to write; more would mean that the run
    // tests too little.
    EXPECT_GT(written, 90u);
    EXPECT_GT(model.size(), 30u);
    for (const journal::Entry& e : jnl.entries) {
        for (const journal::Change& c : e.changes) expected[{c.teamName, c.day, c.field}] = c.newValue;
    }
    std::optional<DataDocument> end = DataDocument::fromBytes(final.data(), final.size());
    ASSERT_TRUE(end);
    ASSERT_EQ(end->teamCount(), 3);
    for (int t = 1; t <= end->teamCount(); ++t) {
        for (const journal::FieldValue& v : journal::teamFieldValues(end->team(t))) {
            if (v.derived) continue;
            const auto key = std::make_tuple(nameOf(end->team(t)), v.day, v.name);
            EXPECT_EQ(v.value, expected[key]) << std::get<0>(key) << " day " << v.day << " " << v.name;
            // The model comes from the script and not from the journal, so a journal and a file
            // that were wrong in the same way would still fail here. It holds changed fields only;
            // the count keeps operator[] from adding a null for the others.
            if (model.count(key) != 0) {
                EXPECT_EQ(v.value, model[key]) << std::get<0>(key) << " day " << v.day << " " << v.name;
            }
        }
    }
    // The derived fields stored are the viewer's.
    storeDerivedFields(*end);
    // Computing the derived fields again must change no byte, which shows that the last save had
    // already stored them to match the merged raw fields.
    EXPECT_EQ(end->bytes(), final);
}

}  // namespace
}  // namespace zk::entry
