#pragma once
// Stored frame game points that a team's day-4 sheet will replace.

#include <cstdint>
#include <string>
#include <vector>

namespace zk::datafile {

// head: the bytes the viewer reads (see check.h). One line for each team
// whose stored frame game points differ, as the screens show them or in the
// team's overall place, from what its day-4 sheet computes; empty when the
// viewer would not load the file.
std::vector<std::string> frameGameFindings(const std::vector<std::uint8_t>& head);

}  // namespace zk::datafile
