#pragma once
// The journal of a data folder, "15korvex.jnl" beside "15korvex.dat": one
// line per save (JSON Lines), appended before the data file is replaced,
// never rewritten. An entry holds
//
//   n        its number, 1 for the first, one more for each after it;
//   time     when, as local time with its offset ("2027-01-03T09:30:00+01:00");
//   station  who: "user@computer", or what --station named;
//   before, after  the SHA-256 of the data file before and after the save
//            (null: there was none);
//   changes  what a judge changed, field by field: the team (its number in
//            the file after the save, before it for a team removed, 0 for
//            the competition's record 0) and
//            its name, the day (0 when the field belongs to none), the
//            field by the name zerkam15-datafile's JSON gives it, the old
//            and the new value (null for a team added or removed); the
//            derived fields, which the scoring recomputes, are not listed;
//   records  the file after the save, record by record: the number of an
//            unchanged record of the file before, or the bytes (base64);
//   base     when the file before is not the one the previous entry left
//            (the first entry, a file another program wrote), that file
//            whole, record by record in base64, so that every entry can be
//            rebuilt byte for byte;
//   restoredTo  for a save made by zerkam15-datafile restore, the entry
//            whose file it wrote;
//   merge    for a save merged onto a file that other stations saved since
//            the program read it: "onto", the entry that left the file as
//            it read it (null when none did), "stations", those that saved
//            since, and "choices", each field both changed with the value
//            of each side and the one kept ("kept": "mine" or "theirs"),
//            and each team one side removed while the other edited it
//            ("kept": true or false);
//   notApplied  instead of the above, in a mark: the entry of that number
//            never reached the data file (the program stopped between the
//            two writes; the next start found the file as before it);
//   prev, sum  the sum of the entry before, and this entry's own: the
//            SHA-256 of the line up to its ',"sum":' member, so that a torn
//            or altered entry, and one removed from the middle, is found.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_fields.h"

namespace zk::journal {

inline constexpr const char* JournalFileName = "15korvex.jnl";

struct Change {
    int team = 0;          // its number in the file (before the save, for a team removed); 0 for record 0
    std::string teamName;  // UTF-8; the competition's title for record 0
    int day = 0;
    std::string field;
    Json oldValue;  // null: the team was added
    Json newValue;  // null: the team was removed
};

struct Entry {
    std::int64_t n = 0;
    std::size_t line = 0;  // its line in the file, from 1
    std::string time;
    std::string station;
    std::string before;  // digest of the file before; empty when there was none
    std::string after;   // digest of the file after; empty in a mark
    std::optional<std::int64_t> notApplied;
    std::optional<std::int64_t> restoredTo;
    std::vector<Change> changes;
    Json merge;   // null, or the merge member described above
    Json object;  // the entry as read
    std::string sum;
    bool isMark() const { return notApplied.has_value(); }
};

struct JournalContents {
    std::vector<Entry> entries;        // the whole ones, in the order of the file
    std::vector<std::string> damage;   // what is wrong with it, one message each (in the user's language)
    bool tornTail = false;             // its last line is not a whole entry
};

JournalContents parseJournal(std::string_view text);
// The lines that follow the ones journal was read from, the first of them
// line firstLine of the file: a journal that grew read on from where it was.
void parseMoreJournal(JournalContents& journal, std::string_view text, std::size_t firstLine);

std::string digestOf(const std::vector<std::uint8_t>& bytes);

// What the journal says of a data file (its digest; empty for none).
enum class Agreement {
    Empty,         // no entry yet
    Agrees,        // the file is the one the last save left
    OneSaveAhead,  // the file is the one before the last save, which never reached it
    Disagrees,     // another program wrote (or removed) the file since the last save
};
// The last save (not a mark) in last, when there is one.
Agreement agreementOf(const JournalContents& journal, const std::string& dataDigest, const Entry** last = nullptr);

// The last entry's number and sum: where the next one goes on.
struct Tail {
    std::int64_t n = 0;
    std::string sum;
    std::string fileAfter;  // the digest the last entry leaves the data file with; empty for none
    bool any = false;
};
Tail tailOf(const JournalContents& journal);

// The lines of new entries (each with its '\n').
struct SaveEntry {
    std::string time;
    std::string station;
    const std::vector<std::uint8_t>* before = nullptr;  // nullptr: there was no file
    const std::vector<std::uint8_t>* after = nullptr;
    std::vector<Change> changes;
    std::optional<std::int64_t> restoredTo;
    Json merge;  // null: a save of the file as read
};
std::string saveLine(const Tail& tail, const SaveEntry& entry);
std::string markLine(const Tail& tail, const std::string& time, const std::string& station, std::int64_t notApplied);

// What changed between two data files (before empty: a new competition),
// team by team; origins gives for each team of after (from 1) the record of
// before it was read from, 0 for a team added; teams of before that no
// origin names were removed. Without origins, teams are matched by their
// place in the file.
std::vector<Change> changesBetween(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                                   const std::vector<std::size_t>* origins = nullptr);

// The data file as it stood after entry n, byte for byte; false with a
// message (in the user's language) when the journal cannot rebuild it.
bool fileAfterEntry(const JournalContents& journal, std::int64_t n, std::vector<std::uint8_t>& bytes,
                    std::string& error);

// The saves since the data file was as digest says (after the last save
// that left it so, or from the last that began with it; the whole journal
// when none did): the entries of
// other programs' saves a program that read that file has not seen. Marks
// and the saves they mark are left out.
std::vector<const Entry*> savesSince(const JournalContents& journal, const std::string& digest);

// "2027-01-03T09:30:00+01:00": the moment in local time with its offset.
std::string localTimeText(std::time_t moment);

}  // namespace zk::journal
