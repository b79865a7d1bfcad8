#pragma once
// The JSON that build reads: nlohmann's parser, held to what a data file's
// JSON can be. Objects and arrays nest at most MostJsonLevels deep (the
// JSON of a data file needs 4), so that no value is too deep to quote in a
// message or to take apart; a key given twice in one object is refused
// instead of the last one winning.

#include <istream>
#include <stdexcept>

#include "record_json.h"

namespace zk::datafile {

inline constexpr int MostJsonLevels = 64;

// JSON that parses but is not taken; the message names where.
class JsonInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws Json::parse_error for what is no JSON, JsonInputError for the rest.
Json readDataFileJson(std::istream& in);

}  // namespace zk::datafile
