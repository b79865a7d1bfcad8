#pragma once
// The number of a Real6 in the JSON: the decimal of the fewest significant
// digits whose nearest rounding to that many digits narrows back to the
// same Real6, read as a double and written as nlohmann's dump writes that
// double ("75.0", "85.7142857143", "1.5e+20").

#include <cstddef>

#include "data/real6.h"

namespace zk::datafile {

// The most bytes writeReal6Text writes.
inline constexpr std::size_t kMostReal6Text = 32;

// The text at out (room for kMostReal6Text bytes); the end of it.
char* writeReal6Text(char* out, const Real6& value);

// The same decimal as a double.
double real6Number(const Real6& value);

}  // namespace zk::datafile
