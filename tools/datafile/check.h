#pragma once
// The values of a data file that the viewer will refuse, beep at or cut, and
// the numbers it will compute that are too wide for the fields showing them.

#include <cstdint>
#include <string>
#include <vector>

namespace zk::datafile {

// One line per finding, naming the record (team and name), the day and the
// field; empty when the viewer takes the file as it is.
std::vector<std::string> checkDataFile(const std::vector<std::uint8_t>& bytes);

}  // namespace zk::datafile
