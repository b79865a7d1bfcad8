#pragma once
// The values of a data file that the viewer will refuse, beep at or cut, and
// the numbers it will compute that are too wide for the fields showing them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"
#include "text/cp852_text.h"

namespace zk::datafile {

// The most of a file that the viewer reads: record 0 and 30 team records.
inline constexpr std::size_t ViewerReadsBytes = RecordSize * (MaxTeams + 1);

struct CheckResult {
    // One line per finding, naming the record (team and name), the day and
    // the field; empty when the viewer takes the file as it is.
    std::vector<std::string> findings;
    // Without strict: the one line that counts the stored points, day
    // points, totals and places that the viewer computes anew at load and
    // shows instead. No finding: empty, or printed after the findings.
    std::string recomputedNote;
};

// fileSize is the file's length; head its first bytes, as many as the
// viewer reads (all of a shorter file): nothing after them changes what the
// viewer shows. strict adds a finding for every derived value that is not
// what the data entry stores (strict_check.h) in place of the note.
CheckResult checkDataFile(std::uint64_t fileSize, const std::vector<std::uint8_t>& head, bool strict = false);

// "team 3 \"Alma\"": the team's number in the file, counting from 1, and
// its name as UTF-8, as every finding about a team begins. Like every
// finding, in the user's language.
std::string teamLabel(int number, Cp852View name);

// "record 0", as every finding about the competition's record begins.
std::string record0Label();

// "team 3 \"Alma\", day 2": a day of what who names.
std::string dayLabel(const std::string& who, int day);

// "file", as every finding about the file's length begins.
std::string fileLabel();

}  // namespace zk::datafile
