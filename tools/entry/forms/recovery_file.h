#pragma once
// The recovery file "15korvex.rec" beside the data file: what a form held
// unsaved when the program was ended from outside (Ctrl-C, the terminal
// closed, a request to terminate), offered back at the next start. A text
// of lines, UTF-8, one thing a line, its parts separated by tabs (a tab,
// a line end or a backslash in a value written \t, \n, \\):
//
//   zerkam15-entry recovery 1
//   form<TAB>day                    day, roster or basic
//   team<TAB>3<TAB>Zebra            the file number and the name it had (0 and
//                                   nothing: a new team, or no team)
//   day<TAB>2                       the day form's day (0 for the others)
//   field<TAB>0<TAB>Rajtidő:<TAB>9:15     a field left with a new value: its
//                                         place in the form, name and text
//   typing<TAB>1<TAB>Célidő:<TAB>11:3     the field being typed, as it stood
//
// It is written whole (a temporary beside it, renamed), and removed once
// the next start has asked about it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp852_text.h"

namespace zk::entry {

inline constexpr const char* RecoveryFileName = "15korvex.rec";

// One field of a form: its place in the form's order, the name the offer
// shows it by (its label) and its text.
struct KeptField {
    std::size_t index = 0;
    Cp852Text name;
    Cp852Text text;
    bool operator==(const KeptField&) const = default;
};

// A form's values that no save has written.
struct KeptValues {
    std::vector<KeptField> accepted;   // fields left with a value other than the one they opened with
    std::optional<KeptField> typing;   // the current field, while its text differs from its value
    bool empty() const { return accepted.empty() && !typing; }
    bool operator==(const KeptValues&) const = default;
};

enum class KeptForm { Day, Roster, BasicData };

struct Recovery {
    KeptForm form = KeptForm::Day;
    int team = 0;        // the team's number in the file; 0 for a new team or the basic data
    Cp852Text teamName;  // its name as the form opened (empty for a new team or the basic data)
    int day = 0;         // the day form's day
    KeptValues values;
    bool operator==(const Recovery&) const = default;
};

// The folder as the programs take it (with its trailing separator, or
// empty) joined to the file's name.
std::string recoveryPath(const std::string& dataDirectory);

std::string recoveryText(const Recovery& recovery);
// Nothing for a text that is not a recovery file of this program.
std::optional<Recovery> parseRecovery(std::string_view text);

enum class RecoveryRead { None, Read, Unreadable };
// None: there is no recovery file; Unreadable: there is something that
// cannot be read or is no recovery file (left as it is).
RecoveryRead readRecovery(const std::string& path, Recovery& recovery);
// Whole or not at all; false with the reason (UTF-8) in error.
bool writeRecovery(const std::string& path, const Recovery& recovery, std::string& error);
// Removes the file (nothing when there is none).
void removeRecovery(const std::string& path);

}  // namespace zk::entry
