#pragma once
// Finding teams by a name given on the command line (UTF-8).

#include <string_view>
#include <vector>

#include "data/competition.h"

namespace zk::report {

// The table positions of the teams whose name, as UTF-8 and without leading
// and trailing spaces, equals the given name without its leading and
// trailing spaces. Exact matches win; only when there is none are the names
// compared without regard to case. Empty when nothing matches; several
// positions when several teams carry the name.
std::vector<int> findTeams(const Competition& competition, std::string_view utf8Name);

}  // namespace zk::report
