/*
 * Merges three versions of the records by encoding them to bytes and comparing or copying one
 * field's slice at a time. mergeRecords merges record 0, has pairTeams match base's teams with
 * theirs, then builds the team list: theirs in order, teams brought back, teams added here. What
 * the choices do not settle is returned under a key; a further call with answers under those keys
 * works everything out again from the input, so the keys must come out the same for the same
 * input.
 */
#include "entry/merge.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "data/record_fields.h"

namespace zk::entry {
namespace {

// Equal bytes settle it for any kind; a Real6 field is also compared by value, so two encodings of
// one number do not count as a change.
bool sameSlice(const RecordField& field, const RecordBytes& a, const RecordBytes& b) {
    const std::uint8_t* x = a.data() + field.at;
    const std::uint8_t* y = b.data() + field.at;
    if (std::memcmp(x, y, field.width) == 0) return true;
    return field.kind == zk::FieldKind::Real6 && Real6::fromBytes(x) == Real6::fromBytes(y);
}

std::string hexOf(const RecordBytes& bytes, const RecordField& field) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < field.width; ++i) {
        const std::uint8_t b = bytes[field.at + i];
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::size_t rawFieldCount() {
    std::size_t n = 0;
    for (const RecordField& f : RecordFields) n += f.derived() ? 0 : 1;
    return n;
}

// Derived fields are left out, so the count can be held against half of rawFieldCount in
// pairTeams.
std::size_t alikeFields(const RecordBytes& a, const RecordBytes& b) {
    std::size_t n = 0;
    for (const RecordField& f : RecordFields) {
        if (!f.derived() && sameSlice(f, a, b)) ++n;
    }
    return n;
}

// One record merged three ways. allFields: record 0, whose every field is
// raw. who names the record in the choices' keys. team: its number in the
// result (0 for record 0).
TeamRecord mergeOne(const TeamRecord& base, const TeamRecord& mine, const TeamRecord& theirs, bool allFields,
                    const std::string& who, int team, const MergeChoices& choices, MergeResult& result) {
    const RecordBytes b = encodeRecord(base);
    const RecordBytes m = encodeRecord(mine);
    const RecordBytes t = encodeRecord(theirs);
    // Starting from theirs means that a skipped field, an undecided one and, without allFields, a
    // derived one all stay as theirs.
    RecordBytes merged = t;
    const auto& fields = RecordFields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const RecordField& field = fields[i];
        if (field.derived() && !allFields) continue;
        // With base 5, mine 7 and theirs 5, mine matches neither and theirs matches base, so 7 is
        // copied below without a question. With theirs 6 it is a conflict.
        if (sameSlice(field, m, b) || sameSlice(field, m, t)) continue;  // theirs stands
        if (!sameSlice(field, t, b)) {
            // The key holds their value in hex, so if yet another save changes that value, an
            // earlier choice no longer matches and the judge is asked again.
            FieldConflict conflict{team, i, base, mine, theirs, who + "/" + std::to_string(i) + "/" + hexOf(t, field)};
            const auto choice = choices.keepMine.find(conflict.key);
            if (choice == choices.keepMine.end()) {
                result.conflicts.push_back(std::move(conflict));
                continue;
            }
            conflict.keptMine = choice->second;
            result.chosen.push_back(conflict);
            if (!choice->second) continue;
        }
        std::memcpy(merged.data() + field.at, m.data() + field.at, field.width);
    }
    TeamRecord out = theirs;
    decodeRecord(merged.data(), out);
    return out;
}

}  // namespace

bool sameRawFields(const TeamRecord& a, const TeamRecord& b) {
    const RecordBytes x = encodeRecord(a);
    const RecordBytes y = encodeRecord(b);
    for (const RecordField& f : RecordFields) {
        if (!f.derived() && !sameSlice(f, x, y)) return false;
    }
    return true;
}

std::vector<std::size_t> pairTeams(const std::vector<TeamRecord>& baseTeams, const std::vector<TeamRecord>& theirsTeams) {
    // The pairing of most worth, in order (a same name counts above any
    // number of fields alike).
    const std::size_t nb = baseTeams.size();
    const std::size_t nt = theirsTeams.size();
    std::vector<RecordBytes> baseBytes, theirsBytes;
    for (const TeamRecord& r : baseTeams) baseBytes.push_back(encodeRecord(r));
    for (const TeamRecord& r : theirsTeams) theirsBytes.push_back(encodeRecord(r));
    // Half rounded up: 9 raw fields would need 5 alike, 8 would need 4.
    const std::size_t enough = (rawFieldCount() + 1) / 2;
    auto worth = [&](std::size_t i, std::size_t j) -> long {
        const bool sameName = baseTeams[i].teamName == theirsTeams[j].teamName;
        const std::size_t alike = alikeFields(baseBytes[i], theirsBytes[j]);
        // -1 marks a pair that must not be made, which differs from a pair of little worth.
        if (!sameName && alike < enough) return -1;
        return (sameName ? 1000 : 0) + static_cast<long>(alike);
    };
    // best[i][j] is the greatest total worth from pairing base's teams from i on with theirs from
    // j on. The extra row and column of zeros stand for a side that has run out; filling backwards
    // has the later cells ready.
    std::vector<std::vector<long>> best(nb + 1, std::vector<long>(nt + 1, 0));
    for (std::size_t i = nb; i-- > 0;) {
        for (std::size_t j = nt; j-- > 0;) {
            long value = std::max(best[i + 1][j], best[i][j + 1]);
            const long w = worth(i, j);
            if (w >= 0) value = std::max(value, w + best[i + 1][j + 1]);
            best[i][j] = value;
        }
    }
    std::vector<std::size_t> pairOfBase(nb, 0);
    // Walks forward along a best pairing, taking a pair wherever it reaches the best total. With
    // base A, B, C and theirs A, C, where B is unlike C, the result is 1, 0, 2. Teams of base not
    // reached keep 0.
    for (std::size_t i = 0, j = 0; i < nb && j < nt;) {
        const long w = worth(i, j);
        if (w >= 0 && best[i][j] == w + best[i + 1][j + 1]) {
            pairOfBase[i] = j + 1;
            ++i;
            ++j;
        } else if (best[i][j] == best[i + 1][j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairOfBase;
}

MergeResult mergeRecords(const MergeInput& input, const MergeChoices& choices) {
    MergeResult result;
    result.record0 = mergeOne(input.baseRecord0, input.mineRecord0, input.theirsRecord0, true, "r0", 0, choices, result);

    const std::size_t nb = input.baseTeams.size();
    const std::size_t nt = input.theirsTeams.size();
    const std::vector<std::size_t> pairOfBase = pairTeams(input.baseTeams, input.theirsTeams);
    std::vector<std::size_t> pairOfTheirs(nt, 0);  // 1.. or 0
    for (std::size_t i = 0; i < nb; ++i) {
        if (pairOfBase[i] != 0) pairOfTheirs[pairOfBase[i] - 1] = i + 1;
    }

    // A null entry left after the loop means that the team was removed here. The pointers lead
    // into input.mineTeams, which lets the index be had by subtraction later.
    std::vector<const MergeInput::MineTeam*> mineOfBase(nb, nullptr);
    std::vector<const MergeInput::MineTeam*> added;
    for (const MergeInput::MineTeam& team : input.mineTeams) {
        // A base number outside 1 to nb is treated like 0: the team counts as added here.
        if (team.base >= 1 && team.base <= nb) {
            mineOfBase[team.base - 1] = &team;
        } else {
            added.push_back(&team);
        }
    }
    // Their teams added, by name, for a team added here under the same one.
    std::vector<bool> addedHereToo(input.mineTeams.size(), false);

    // Returns the judge's answer, or an empty optional after filing the question as undecided. The
    // key uses the team's place in base, such as "gone/3" for the third, which does not shift when
    // theirs changes.
    auto ask = [&](TeamQuestion::Kind kind, const TeamRecord& base, const TeamRecord& edited, std::size_t i) {
        TeamQuestion question{kind, base, edited,
                              (kind == TeamQuestion::Kind::RemovedThereEditedHere ? "gone/" : "removed/") +
                                  std::to_string(i + 1)};
        const auto answer = choices.keepTeam.find(question.key);
        if (answer == choices.keepTeam.end()) {
            result.questions.push_back(std::move(question));
            return std::optional<bool>();
        }
        question.kept = answer->second;
        result.answered.push_back(question);
        return std::optional<bool>(answer->second);
    };

    std::vector<MergedTeam> broughtBack;
    // Theirs in their order.
    for (std::size_t j = 0; j < nt; ++j) {
        const TeamRecord& theirs = input.theirsTeams[j];
        // The place the team takes if it is pushed next, which conflicts carry; a team dropped
        // here uses up no number.
        const int number = static_cast<int>(result.teams.size()) + 1;
        if (pairOfTheirs[j] != 0) {
            const std::size_t i = pairOfTheirs[j] - 1;
            const TeamRecord& base = input.baseTeams[i];
            const MergeInput::MineTeam* mine = mineOfBase[i];
            if (mine == nullptr) {
                // Removed here.
                bool keep = false;
                // Not edited there, so the removal made here stands without a question.
                if (!sameRawFields(theirs, base)) {
                    const std::optional<bool> answer =
                        ask(TeamQuestion::Kind::RemovedHereEditedThere, base, theirs, i);
                    keep = !answer || *answer;  // undecided: left as theirs
                }
                if (keep) result.teams.push_back({theirs, j + 1});
                continue;
            }
            result.teams.push_back(
                {mergeOne(base, mine->record, theirs, false, "b" + std::to_string(i + 1), number, choices, result),
                 j + 1});
            continue;
        }
        // Added there: merged with one added here under the same name.
        TeamRecord merged = theirs;
        for (std::size_t k = 0; k < added.size(); ++k) {
            const std::size_t at = static_cast<std::size_t>(added[k] - input.mineTeams.data());
            // Each team added here is merged at most once, so a second one of theirs with the same
            // name cannot take it again.
            if (addedHereToo[at] || added[k]->record.teamName != theirs.teamName) continue;
            addedHereToo[at] = true;
            // With a fresh record as base, a field filled in on one side alone is taken from that
            // side, and one filled in differently on both becomes a conflict.
            TeamRecord empty;
            initTeamRecord(empty);
            empty.teamName = theirs.teamName;
            merged = mergeOne(empty, added[k]->record, theirs, false, "n" + std::to_string(j + 1), number, choices,
                              result);
            break;
        }
        result.teams.push_back({merged, j + 1});
    }
    // Base's teams gone there.
    for (std::size_t i = 0; i < nb; ++i) {
        // Paired teams were handled above, and a team removed on both sides needs nothing.
        if (pairOfBase[i] != 0 || mineOfBase[i] == nullptr) continue;
        const TeamRecord& mine = mineOfBase[i]->record;
        if (sameRawFields(mine, input.baseTeams[i])) continue;  // untouched here: stays removed
        const std::optional<bool> answer = ask(TeamQuestion::Kind::RemovedThereEditedHere, input.baseTeams[i], mine, i);
        // Without an answer the team stays out, as in theirs, and the filed question keeps
        // decided() false.
        if (answer && *answer) broughtBack.push_back({mine, 0});
    }
    for (MergedTeam& team : broughtBack) result.teams.push_back(std::move(team));
    for (const MergeInput::MineTeam* team : added) {
        const std::size_t at = static_cast<std::size_t>(team - input.mineTeams.data());
        if (!addedHereToo[at]) result.teams.push_back({team->record, 0});
    }
    // The cut falls on the end of the list, where the teams brought back and added here stand; the
    // flag keeps decided() false.
    if (result.teams.size() > static_cast<std::size_t>(MaxTeams)) {
        result.tooManyTeams = true;
        result.teams.resize(static_cast<std::size_t>(MaxTeams));
    }
    return result;
}

}  // namespace zk::entry
