#pragma once
// Reading "15korvex.dat": record 0 and the teams in name order.
// The loader reports what happened; showing a message is the caller's part,
// and so is the scoring (scoreCompetition) that must follow a load before
// anything is shown.

#include <cstddef>
#include <string_view>

#include "data/competition.h"

namespace zk {

enum class LoadResult {
    Loaded,      // read and sorted; not yet scored
    CannotOpen,  // the file could not be opened; nothing was changed
    ReadError,   // a read past the end (empty file, incomplete record): run-time error 100
};

inline constexpr int ReadErrorCode = 100;

// The data file's name, joined to the data directory as it stands.
inline constexpr std::string_view DataFileName = "15korvex.dat";

// True when a may stand before b in the team order.
bool nameBeforeOrEqual(std::string_view a, std::string_view b);
int collationCode(unsigned char ch);

// The whole of loading from dataDirectory + "15korvex.dat".
LoadResult loadCompetition(Competition& competition);
// The same from bytes already in memory (fuzzing, tests, tools).
LoadResult loadCompetitionFromBytes(Competition& competition, const unsigned char* data, std::size_t size);

}  // namespace zk
