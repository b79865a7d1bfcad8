#pragma once
// Reading "15korvex.dat": record 0 and the teams in name order.
// The loader returns the competition or why there is none; showing a
// message (or beeping) is the caller's part, and so is the scoring
// (scoreCompetition) that must follow a load before anything is shown.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/competition.h"

namespace zk {

// Why a data file did not load.
enum class LoadFailure {
    CannotOpen,       // it could not be opened; systemError says why
    NotARegularFile,  // it opened, but is a directory, a device, a FIFO or a pipe
    ReadFailed,       // a read of it failed; systemError says why
    NotWholeRecords,  // empty, or ending inside one of the 31 records read
};

struct LoadError {
    LoadFailure failure = LoadFailure::CannotOpen;
    int systemError = 0;  // the errno value, for CannotOpen and ReadFailed

    // The viewer stops with run-time error 100 when a read goes past the
    // end of the file or fails; what could not be opened it only tells.
    bool isRuntimeError100() const { return failure == LoadFailure::ReadFailed || failure == LoadFailure::NotWholeRecords; }
    // Why, as a message gives it after the file's name: the system's text
    // of systemError, or "not a regular file", or what was wrong with the
    // file's length.
    std::string reason() const;
};

// The loaded competition, or why there is none.
class LoadResult {
public:
    explicit LoadResult(std::unique_ptr<Competition> competition)
        : competition_(std::move(competition)), loaded_(true) {}
    explicit LoadResult(LoadError error) : error_(error) {}

    // Whether the file loaded (also after its competition has been taken).
    bool loaded() const { return loaded_; }
    explicit operator bool() const { return loaded_; }
    // Only when loaded, until taken: read and sorted, not yet scored.
    Competition& competition() const { return *competition_; }
    std::unique_ptr<Competition> takeCompetition() { return std::move(competition_); }
    // Only when not loaded.
    const LoadError& error() const { return error_; }

private:
    std::unique_ptr<Competition> competition_;
    LoadError error_;
    bool loaded_ = false;
};

inline constexpr int ReadErrorCode = 100;

// The data file's name, joined to the data directory as it stands.
inline constexpr std::string_view DataFileName = "15korvex.dat";

// True when a may stand before b in the team order.
bool nameBeforeOrEqual(std::string_view a, std::string_view b);
int collationCode(unsigned char ch);

// dataDirectory and DataFileName joined as they stand: no separator is put
// between them.
std::string dataFilePath(std::string_view dataDirectory);

// The whole of loading the data file at path. The competition's
// dataDirectory stays empty: it is the caller's.
LoadResult loadCompetition(const std::string& path);
// The same from the bytes of a file already in memory (fuzzing, tests,
// tools).
LoadResult loadCompetitionFromBytes(const unsigned char* data, std::size_t size);

// The competition of records already in memory, as loading a file of
// them makes it: record 0's values, then teams[0..] (at most MaxTeams of
// them) sorted by name; fileRecord says where each came from.
std::unique_ptr<Competition> competitionOfRecords(const CompetitionRecord& record0, std::span<const TeamRecord> teams);
// The same of records wherever they are, in file order.
std::unique_ptr<Competition> competitionOfRecords(const CompetitionRecord& record0,
                                                  std::span<const TeamRecord* const> teams);

// A maximum of record 0 as loading keeps it in DayMaxima: the value
// truncated toward zero, held within 0..limit (a damaged record can give
// neither a negative nor an overflowing maximum).
std::int32_t truncatedMaximum(const Real6& value, std::int32_t limit);

}  // namespace zk
