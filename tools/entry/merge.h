#pragma once
// The merge of one program's edits onto a data file that others saved
// since it was read, field by field, three ways: base is the file as this
// program read it, mine what it holds now, theirs the file as it stands at
// the save. For each raw field (one the judges type) of each record:
//
//  - mine as base: theirs is kept (whatever another program did stays);
//  - theirs as base, or as mine: mine is taken;
//  - all three differ: both judges changed it since this one read the
//    file; decided by a choice (MergeChoices) or, without one, left as
//    theirs and named in conflicts, for the judge to choose.
//
// Derived fields are not merged: they are computed again on the merged
// records (storeDerivedFields). Record 0 has no derived fields here: every
// one of its fields is what the basic data hold.
//
// Teams are told apart by their records, not by their places: theirs holds
// base's teams in base's order, less those removed, then those added. Each
// team of base is paired with one of theirs keeping the order: by the same
// name, or else by most fields alike (half the raw fields at least, so a
// renamed team stays itself). Then
//
//  - a team removed here and untouched there is removed; removed there and
//    untouched here stays removed;
//  - removed here but edited there, or edited here but removed there, is a
//    question (TeamQuestion): the judge decides whether it stays (it is
//    never brought back, nor its edits dropped, without asking);
//  - a team added here goes to the end; one added here and one there under
//    the same name are one team, merged as two edits of an empty record;
//    under different names they are two teams.
//
// A pure function over records: no file, no clock.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/records.h"

namespace zk::entry {

struct MergeInput {
    CompetitionRecord baseRecord0;
    std::vector<TeamRecord> baseTeams;  // the file as read, teams 1.. in file order
    CompetitionRecord mineRecord0;
    struct MineTeam {
        TeamRecord record;
        std::size_t base = 0;  // 1.. its team in baseTeams; 0 for a team added here
    };
    std::vector<MineTeam> mineTeams;
    CompetitionRecord theirsRecord0;
    std::vector<TeamRecord> theirsTeams;  // the file as it stands now
};

// A field both sides changed: which team (0 for record 0, else its number
// in MergeResult::teams), which field (an index of RecordFields, data/record_fields.h), and the
// three records it was decided from.
struct FieldConflict {
    int team = 0;
    std::size_t field = 0;
    TeamRecord base, mine, theirs;
    std::string key;  // what MergeChoices::keepMine is keyed by
    bool keptMine = false;  // in MergeResult::chosen: how it was decided
};

struct TeamQuestion {
    enum class Kind {
        RemovedThereEditedHere,  // another program removed it; this one edited it: bring it back?
        RemovedHereEditedThere,  // this one removed it; another edited it: remove it all the same?
    };
    Kind kind = Kind::RemovedThereEditedHere;
    TeamRecord base;    // the team as read
    TeamRecord edited;  // as the side that edited it has it
    std::string key;    // what MergeChoices::keepTeam is keyed by
    bool kept = false;  // in MergeResult::answered: how it was decided
};

struct MergeChoices {
    // FieldConflict::key -> true: this program's value, false: the other's.
    std::map<std::string, bool> keepMine;
    // TeamQuestion::key -> true: the team stays (brought back, or not
    // removed), false: it goes.
    std::map<std::string, bool> keepTeam;
};

struct MergedTeam {
    TeamRecord record;
    std::size_t theirs = 0;  // 1.. its team in theirsTeams; 0 for one not there
};

struct MergeResult {
    CompetitionRecord record0;
    std::vector<MergedTeam> teams;
    std::vector<FieldConflict> conflicts;  // undecided: left as theirs
    std::vector<TeamQuestion> questions;   // undecided: left as theirs
    // The choices that decided fields and teams, in the order met (for the journal).
    std::vector<FieldConflict> chosen;
    std::vector<TeamQuestion> answered;
    bool tooManyTeams = false;  // more than MaxTeams: the teams beyond are left out
    bool decided() const { return conflicts.empty() && questions.empty() && !tooManyTeams; }
};

MergeResult mergeRecords(const MergeInput& input, const MergeChoices& choices = {});

// The teams of base paired with those of theirs as the merge pairs them:
// for each team of base, its team in theirs (1..), or 0 when it is not
// there (removed).
std::vector<std::size_t> pairTeams(const std::vector<TeamRecord>& baseTeams, const std::vector<TeamRecord>& theirsTeams);

// Whether two records hold the same value in every raw field (a team's
// derived fields, which the scoring recomputes, do not count).
bool sameRawFields(const TeamRecord& a, const TeamRecord& b);

}  // namespace zk::entry
