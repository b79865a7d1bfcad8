#pragma once
// Finding the team of --team: a name given on the command line (UTF-8) or a
// number in the team table ("#7").

#include <string_view>
#include <vector>

#include "data/competition.h"

namespace zk::report {

struct TeamChoice {
    enum class Outcome {
        Found,         // positions holds the one team
        Ambiguous,     // positions holds every team that matched equally well
        NotFound,      // positions is empty; suggestions holds the nearest names
        NoSuchNumber,  // "#N" with N outside the team table, and no team named so
    };
    Outcome outcome = Outcome::NotFound;
    std::vector<int> positions;    // table positions, in table order
    std::vector<int> suggestions;  // table positions of the nearest names
};

// The team for the given text, in three steps, the first that matches
// deciding:
//  1. a name equal to the text byte for byte;
//  2. a name equal to it when the blanks around both are left out;
//  3. the same regardless of case (of the letters code page 852 holds).
// One team matching in the deciding step is found; several are ambiguous.
// Otherwise a text "#N" (digits after "#") names the N-th team of the table
// (or no team: NoSuchNumber).
// When nothing matches, the suggestions are the names nearest to the text
// compared without blanks around them, case and accents: those equal so, or
// else those a few letters away (at most three).
TeamChoice chooseTeam(const Competition& competition, std::string_view utf8Name);

}  // namespace zk::report
