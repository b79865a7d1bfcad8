#pragma once
// The numbers that the viewer will compute from a data file and that are too
// wide for the fields that show them, where the viewer shows the field
// filled with '*'.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zk::datafile {

// Loads the competition from the file's bytes as the viewer does (record 0
// and at most 30 teams: nothing after them is looked at), scores it as at
// start-up and gives one line per number wider than its field, record 0's
// first, then the teams in file order. Nothing when the viewer cannot load
// the file (the file's shape is reported elsewhere).
std::vector<std::string> numbersWiderThanTheirFields(const std::uint8_t* bytes, std::size_t size);

}  // namespace zk::datafile
