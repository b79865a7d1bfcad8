// The three-way merge of one program's edits onto the file another saved
// since it was read: a table of edits on each side and what the merge
// keeps, the questions it asks, and what a choice decides.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entry/merge.h"
#include "data/record_fields.h"
#include "support/data_files.h"
#include "text/cp852.h"

namespace zk::entry {
namespace {

using test::namedTeam;

struct Side {
    CompetitionRecord record0;
    std::vector<MergeInput::MineTeam> teams;  // base: 1.. the team of the file read; 0 added
};

// The file read: Sas, Rigó and Holló, day 1 started at 08:00:00.
Side baseSide() {
    Side side;
    side.record0 = test::plainCompetitionRecord();
    std::size_t n = 0;
    for (const char* name : {"Sas", "Rigó", "Holló"}) {
        TeamRecord team = namedTeam(name);
        team.days[1].startTime = "08:00:00";
        side.teams.push_back({team, ++n});
    }
    return side;
}

TeamRecord* named(Side& side, const char* name) {
    for (auto& team : side.teams) {
        if (team.record.teamName == CountedString<20>(cp852::fromUtf8(name))) return &team.record;
    }
    return nullptr;
}

void removeTeam(Side& side, const char* name) {
    std::erase_if(side.teams, [&](const MergeInput::MineTeam& t) {
        return t.record.teamName == CountedString<20>(cp852::fromUtf8(name));
    });
}

std::string nameOf(const TeamRecord& team) { return cp852::toUtf8(Cp852View::fromBytes(team.teamName.view())); }

MergeInput inputOf(const Side& base, const Side& mine, const Side& theirs) {
    MergeInput input;
    input.baseRecord0 = base.record0;
    for (const auto& t : base.teams) input.baseTeams.push_back(t.record);
    input.mineRecord0 = mine.record0;
    input.mineTeams = mine.teams;
    input.theirsRecord0 = theirs.record0;
    for (const auto& t : theirs.teams) input.theirsTeams.push_back(t.record);
    return input;
}

// What a case leaves, as the names in order and one value per team.
struct Expected {
    std::vector<std::string> names;
    std::vector<std::string> startTimes;  // day 1
    std::vector<int> tasks;               // day 1
    std::size_t conflicts = 0;
    std::size_t questions = 0;
};

struct Case {
    const char* name;
    std::function<void(Side& mine, Side& theirs)> edit;
    std::function<void(MergeChoices&, const MergeResult&)> choose;  // after a first merge, when set
    Expected expected;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"different fields of one team: both kept",
         [](Side& m, Side& t) {
             named(m, "Sas")->days[1].startTime = "08:10:00";
             named(t, "Sas")->days[1].tasksResult = 7;
         },
         nullptr,
         {{"Sas", "Rigó", "Holló"}, {"08:10:00", "08:00:00", "08:00:00"}, {7, 0, 0}, 0, 0}},
        {"only theirs changed: theirs kept",
         [](Side&, Side& t) { named(t, "Rigó")->days[1].startTime = "09:00:00"; },
         nullptr,
         {{"Sas", "Rigó", "Holló"}, {"08:00:00", "09:00:00", "08:00:00"}, {0, 0, 0}, 0, 0}},
        {"the same field to the same value: no question",
         [](Side& m, Side& t) {
             named(m, "Sas")->days[1].startTime = "08:20:00";
             named(t, "Sas")->days[1].startTime = "08:20:00";
         },
         nullptr,
         {{"Sas", "Rigó", "Holló"}, {"08:20:00", "08:00:00", "08:00:00"}, {0, 0, 0}, 0, 0}},
        {"the same field to two values: a conflict, theirs stands until chosen",
         [](Side& m, Side& t) {
             named(m, "Sas")->days[1].startTime = "08:20:00";
             named(t, "Sas")->days[1].startTime = "08:30:00";
         },
         nullptr,
         {{"Sas", "Rigó", "Holló"}, {"08:30:00", "08:00:00", "08:00:00"}, {0, 0, 0}, 1, 0}},
        {"the same field to two values, mine chosen",
         [](Side& m, Side& t) {
             named(m, "Sas")->days[1].startTime = "08:20:00";
             named(t, "Sas")->days[1].startTime = "08:30:00";
         },
         [](MergeChoices& c, const MergeResult& r) { c.keepMine[r.conflicts.at(0).key] = true; },
         {{"Sas", "Rigó", "Holló"}, {"08:20:00", "08:00:00", "08:00:00"}, {0, 0, 0}, 0, 0}},
        {"the same field to two values, theirs chosen",
         [](Side& m, Side& t) {
             named(m, "Sas")->days[1].startTime = "08:20:00";
             named(t, "Sas")->days[1].startTime = "08:30:00";
         },
         [](MergeChoices& c, const MergeResult& r) { c.keepMine[r.conflicts.at(0).key] = false; },
         {{"Sas", "Rigó", "Holló"}, {"08:30:00", "08:00:00", "08:00:00"}, {0, 0, 0}, 0, 0}},
        {"removed there, untouched here: stays removed",
         [](Side&, Side& t) { removeTeam(t, "Rigó"); },
         nullptr,
         {{"Sas", "Holló"}, {"08:00:00", "08:00:00"}, {0, 0}, 0, 0}},
        {"removed there, edited here: asked, theirs stands until answered",
         [](Side& m, Side& t) {
             named(m, "Rigó")->days[1].tasksResult = 5;
             removeTeam(t, "Rigó");
         },
         nullptr,
         {{"Sas", "Holló"}, {"08:00:00", "08:00:00"}, {0, 0}, 0, 1}},
        {"removed there, edited here, brought back: at the end with the edit",
         [](Side& m, Side& t) {
             named(m, "Rigó")->days[1].tasksResult = 5;
             removeTeam(t, "Rigó");
         },
         [](MergeChoices& c, const MergeResult& r) { c.keepTeam[r.questions.at(0).key] = true; },
         {{"Sas", "Holló", "Rigó"}, {"08:00:00", "08:00:00", "08:00:00"}, {0, 0, 5}, 0, 0}},
        {"removed here, untouched there: removed",
         [](Side& m, Side&) { removeTeam(m, "Rigó"); },
         nullptr,
         {{"Sas", "Holló"}, {"08:00:00", "08:00:00"}, {0, 0}, 0, 0}},
        {"removed here, edited there: asked, kept until answered",
         [](Side& m, Side& t) {
             removeTeam(m, "Rigó");
             named(t, "Rigó")->days[1].tasksResult = 6;
         },
         nullptr,
         {{"Sas", "Rigó", "Holló"}, {"08:00:00", "08:00:00", "08:00:00"}, {0, 6, 0}, 0, 1}},
        {"removed here, edited there, removed all the same",
         [](Side& m, Side& t) {
             removeTeam(m, "Rigó");
             named(t, "Rigó")->days[1].tasksResult = 6;
         },
         [](MergeChoices& c, const MergeResult& r) { c.keepTeam[r.questions.at(0).key] = false; },
         {{"Sas", "Holló"}, {"08:00:00", "08:00:00"}, {0, 0}, 0, 0}},
        {"removed on both sides",
         [](Side& m, Side& t) {
             removeTeam(m, "Sas");
             removeTeam(t, "Sas");
         },
         nullptr,
         {{"Rigó", "Holló"}, {"08:00:00", "08:00:00"}, {0, 0}, 0, 0}},
        {"the first team removed there, the second edited here: the edit follows its team",
         [](Side& m, Side& t) {
             named(m, "Rigó")->days[1].startTime = "10:00:00";
             removeTeam(t, "Sas");
         },
         nullptr,
         {{"Rigó", "Holló"}, {"10:00:00", "08:00:00"}, {0, 0}, 0, 0}},
        {"renamed there, edited here: one team, both changes",
         [](Side& m, Side& t) {
             named(m, "Holló")->days[1].startTime = "11:00:00";
             named(t, "Holló")->teamName = cp852::fromUtf8("Hollók");
         },
         nullptr,
         {{"Sas", "Rigó", "Hollók"}, {"08:00:00", "08:00:00", "11:00:00"}, {0, 0, 0}, 0, 0}},
        {"the same name added on both sides: one team, both edits",
         [](Side& m, Side& t) {
             TeamRecord mine = namedTeam("Varjú");
             mine.days[1].startTime = "12:00:00";
             m.teams.push_back({mine, 0});
             TeamRecord theirs = namedTeam("Varjú");
             theirs.days[1].tasksResult = 3;
             t.teams.push_back({theirs, 4});
         },
         nullptr,
         {{"Sas", "Rigó", "Holló", "Varjú"}, {"08:00:00", "08:00:00", "08:00:00", "12:00:00"}, {0, 0, 0, 3}, 0, 0}},
        {"two names added: two teams, theirs first",
         [](Side& m, Side& t) {
             m.teams.push_back({namedTeam("Varjú"), 0});
             t.teams.push_back({namedTeam("Fecske"), 4});
         },
         nullptr,
         {{"Sas", "Rigó", "Holló", "Fecske", "Varjú"},
          {"08:00:00", "08:00:00", "08:00:00", "00:00:00", "00:00:00"},  // a new team's start
          {0, 0, 0, 0, 0},
          0,
          0}},
    };
    return table;
}

class MergeCases : public ::testing::TestWithParam<std::size_t> {};

TEST_P(MergeCases, KeepWhatEachSideChangedAndAskWhereBothDid) {
    const Case& c = cases()[GetParam()];
    SCOPED_TRACE(c.name);
    const Side base = baseSide();
    Side mine = base, theirs = base;
    c.edit(mine, theirs);
    MergeResult result = mergeRecords(inputOf(base, mine, theirs));
    if (c.choose) {
        MergeChoices choices;
        c.choose(choices, result);
        result = mergeRecords(inputOf(base, mine, theirs), choices);
        EXPECT_EQ(result.chosen.size() + result.answered.size(), 1u);
    }
    EXPECT_EQ(result.conflicts.size(), c.expected.conflicts);
    EXPECT_EQ(result.questions.size(), c.expected.questions);
    std::vector<std::string> names, starts;
    std::vector<int> tasks;
    for (const MergedTeam& team : result.teams) {
        names.push_back(nameOf(team.record));
        starts.push_back(std::string(team.record.days[1].startTime.view()));
        tasks.push_back(team.record.days[1].tasksResult);
    }
    EXPECT_EQ(names, c.expected.names);
    EXPECT_EQ(starts, c.expected.startTimes);
    EXPECT_EQ(tasks, c.expected.tasks);
}

INSTANTIATE_TEST_SUITE_P(Table, MergeCases, ::testing::Range<std::size_t>(0, 17),
                         [](const auto& info) { return "case" + std::to_string(info.param); });

TEST(Merge, TheTableHasEveryCase) { EXPECT_EQ(cases().size(), 17u); }

TEST(Merge, RecordZeroMergesFieldByFieldWithTheMaxima) {
    const Side base = baseSide();
    Side mine = base, theirs = base;
    mine.record0.teamName = cp852::fromUtf8("Mátra kupa");
    theirs.record0.scores[2].timePoints = Real6::fromExtended(Extended(40));
    const MergeResult result = mergeRecords(inputOf(base, mine, theirs));
    EXPECT_TRUE(result.decided());
    EXPECT_EQ(nameOf(result.record0), "Mátra kupa");
    EXPECT_EQ(result.record0.scores[2].timePoints, Real6::fromExtended(Extended(40)));
}

TEST(Merge, AConflictNamesItsFieldAndTeam) {
    const Side base = baseSide();
    Side mine = base, theirs = base;
    named(mine, "Holló")->days[1].startTime = "08:20:00";
    named(theirs, "Holló")->days[1].startTime = "08:30:00";
    const MergeResult result = mergeRecords(inputOf(base, mine, theirs));
    ASSERT_EQ(result.conflicts.size(), 1u);
    const FieldConflict& c = result.conflicts[0];
    EXPECT_EQ(c.team, 3);
    EXPECT_EQ(RecordFields[c.field].part, FieldPart::Days);
    EXPECT_EQ(RecordFields[c.field].index, 1);
    EXPECT_EQ(RecordFields[c.field].name, "startTime");
    EXPECT_EQ(nameOf(c.theirs), "Holló");
    // A choice made against another value of theirs decides nothing.
    MergeChoices stale;
    stale.keepMine[c.key] = true;
    named(theirs, "Holló")->days[1].startTime = "08:40:00";
    EXPECT_EQ(mergeRecords(inputOf(base, mine, theirs), stale).conflicts.size(), 1u);
}

TEST(Merge, DerivedFieldsAreNotMerged) {
    const Side base = baseSide();
    Side mine = base, theirs = base;
    named(mine, "Sas")->totalPoints = Real6::fromExtended(Extended(12));
    named(theirs, "Sas")->totalPoints = Real6::fromExtended(Extended(30));
    const MergeResult result = mergeRecords(inputOf(base, mine, theirs));
    EXPECT_TRUE(result.decided());
    EXPECT_EQ(result.teams.at(0).record.totalPoints, Real6::fromExtended(Extended(30)));
}

TEST(Merge, MoreThanThirtyTeamsIsNoMerge) {
    Side base;
    base.record0 = test::plainCompetitionRecord();
    Side mine = base, theirs = base;
    for (int i = 0; i < 20; ++i) mine.teams.push_back({namedTeam("M" + std::to_string(i)), 0});
    for (int i = 0; i < 20; ++i) theirs.teams.push_back({namedTeam("T" + std::to_string(i)), 0});
    const MergeResult result = mergeRecords(inputOf(base, mine, theirs));
    EXPECT_TRUE(result.tooManyTeams);
    EXPECT_FALSE(result.decided());
}

}  // namespace
}  // namespace zk::entry
