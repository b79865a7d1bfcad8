#pragma once
// When a report was made, as a page shows it: "2026. 12. 25. 14:02:37", in
// local time. SOURCE_DATE_EPOCH (seconds since 1970, UTC), when it is set to
// a whole number, stands for the present, so that a page made twice from the
// same data file is the same page byte for byte (the golden files and the
// tests set it).

#include <ctime>
#include <string>

namespace zk::report {

// SOURCE_DATE_EPOCH when it is a whole number of seconds that fits, else
// the clock's present.
std::time_t reportTime();

// The moment in local time, year first as Hungarian writes a date, two
// digits for every part after the year.
std::string reportTimeText(std::time_t moment);

}  // namespace zk::report
