#pragma once
// The data file "15korvex.dat" as the entry program edits it: record 0 and
// the teams in the order of the file, each beside the bytes it was read
// from. Saving writes every record over those bytes and changes only the
// fields whose values changed, so that whatever the user did not touch stays
// as read: the parts of record 0 that nothing reads, a text's bytes beyond
// its length, a length byte above the capacity, the teams' order. A new team
// goes to the end of the file; a removed team's record goes with it.
//
// Records after the 30th team are read by no program; they are kept after
// the teams as they were while the file still has 30 teams, and dropped
// with the first team removed: kept, they would become teams (or an
// incomplete record the viewer stops at) in place of the one removed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/records.h"

namespace zk::entry {

// The day maxima of a new competition, in every dimension of every day.
inline constexpr int FreshDayMaximum = 25;

class DataDocument {
public:
    // A new competition, nothing read: record 0 fresh (empty title, day
    // names and terrain "-", no Vétel rule) with the maxima 25, 25, 25 and
    // 25 on every day; no teams.
    static DataDocument fresh();
    // The document of a data file's bytes; nothing when the viewer's loader
    // refuses them (empty, no whole record 0, an incomplete record among the
    // first 30 teams).
    static std::optional<DataDocument> fromBytes(const std::uint8_t* data, std::size_t size);

    CompetitionRecord& record0() { return record0_; }
    const CompetitionRecord& record0() const { return record0_; }

    // Teams 1..teamCount() in file order (the team's number in the file).
    int teamCount() const { return static_cast<int>(teams_.size()); }
    TeamRecord& team(int number) { return teams_.at(static_cast<std::size_t>(number - 1)).record; }
    const TeamRecord& team(int number) const { return teams_.at(static_cast<std::size_t>(number - 1)).record; }

    // Appends a team at the end of the file and gives its number; 0 (and
    // nothing added) when the file has MaxTeams teams already.
    int addTeam(const TeamRecord& record);
    // Removes team 1..teamCount(); the later teams move up by one.
    void removeTeam(int number);

    // The file's bytes as they are to be saved.
    std::vector<std::uint8_t> bytes() const;
    // The bytes read (or last saved); empty for a new competition.
    const std::vector<std::uint8_t>& bytesAsRead() const { return asRead_; }
    bool readFromFile() const { return fromFile_; }
    // True when bytes() differs from the bytes read.
    bool changed() const { return !fromFile_ || bytes() != asRead_; }

    // For each team (from 1), the record of bytesAsRead() it was read
    // from; 0 for a team added since.
    std::vector<std::size_t> origins() const;

    // The teams of bytesAsRead() (those the viewer reads), as decoded;
    // record 0 as read in record0AsRead().
    std::vector<TeamRecord> teamsAsRead() const;
    const CompetitionRecord& record0AsRead() const { return record0AsRead_; }

    // Sets record 0 and the teams to records, each beside the team of
    // bytesAsRead() it stands for (1..; 0 for a team not in the file): the
    // document of a merge onto the file now on the disk.
    struct Arranged {
        TeamRecord record;
        std::size_t fileRecord = 0;
    };
    void arrange(const CompetitionRecord& record0, const std::vector<Arranged>& teams);

    // After a save of bytes() (equal to saved): the saved bytes are what
    // the document was read from. Team numbers and records stay.
    void savedAs(std::vector<std::uint8_t> saved);

private:
    struct Slot {
        TeamRecord record;
        TeamRecord asRead;    // as decoded from the file
        std::size_t fileRecord = 0;  // 1.. its record in asRead_; 0 for a team added
    };

    CompetitionRecord record0_;
    CompetitionRecord record0AsRead_;
    std::vector<Slot> teams_;
    std::vector<std::uint8_t> asRead_;
    // The bytes after the 30th team record, while they are kept.
    std::vector<std::uint8_t> unreadTail_;
    bool fromFile_ = false;
};

// Writes now over bytes (one record's RecordSize bytes, as read), field by
// field: a field whose value in now is that of asRead (the record as those
// bytes decode) keeps its bytes; any other is encoded whole. Real6 fields
// compare by value, so a zero stored with stray fraction bytes stays as it
// was.
void writeChangedFields(const TeamRecord& asRead, const TeamRecord& now, std::uint8_t* bytes);

}  // namespace zk::entry
