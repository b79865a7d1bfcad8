#pragma once
// The derived fields of a data file against the values the data entry
// stores (the results layer's computeDerivedValues, the viewer's values):
// the running time, the points of each dimension, the day points, the day
// places, the frame game points, the total and the overall place.

#include <cstdint>
#include <string>
#include <vector>

namespace zk::datafile {

struct StaleValues {
    // With every: one line per derived value that differs from what is
    // stored, naming the team, the day and the field as the screens name
    // it, with both values.
    std::vector<std::string> lines;
    // The points, day points, totals and places among them (the values the
    // viewer computes anew at load and then uses instead) that are stored
    // as something other than 0; a 0 is a value not written.
    int recomputedAtLoad = 0;
};

// head: the bytes the viewer reads (see check.h); nothing when the viewer
// would not load them. A day that has not been run (result_warnings.h,
// dayNotRun) may keep its places at 0, as a file written before it has
// them; so may the overall place while nothing has been run at all.
StaleValues staleDerivedValues(const std::vector<std::uint8_t>& head, bool every);

// The one line of check without --strict for count values recomputed at
// load; empty for 0.
std::string recomputedAtLoadLine(int count);

}  // namespace zk::datafile
