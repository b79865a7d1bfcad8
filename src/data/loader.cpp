// Loading "15korvex.dat": record 0, then up to 30 teams sorted by name as
// they are read.

#include "data/loader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/data_file_reader.h"
#include "data/record_layout.h"

namespace zk {
namespace {

// Record 0 and the 30 teams: nothing after them is ever read.
constexpr std::size_t kMostBytesRead = RecordSize * (MaxTeams + 1);

// A day's name is kept to its first 23 characters.
constexpr std::size_t kDayNameLength = 23;

DayMaxima maximaOf(const DayScore& score) {
    DayMaxima m;
    m.timeMax = truncatedMaximum(score.timePoints, layout::LargestTimeMaximum);
    m.tasksMax = static_cast<std::uint16_t>(truncatedMaximum(score.tasksPoints, layout::LargestCount));
    m.testMax = static_cast<std::uint16_t>(truncatedMaximum(score.testPoints, layout::LargestCount));
    m.captureMax = static_cast<std::uint16_t>(truncatedMaximum(score.capturePoints, layout::LargestCount));
    return m;
}

LoadResult failed(LoadFailure failure, int systemError = 0) { return LoadResult(LoadError{failure, systemError}); }

// Into a fresh c: record 0's values and the teams, sorted by name as they
// come. teams[0..count) are the records after record 0 in file order.
void takeRecords(Competition& c, const CompetitionRecord& record0, const TeamRecord* const* teams, int count) {
    c.frameGameMax = Real6::fromExtended(Extended(100));
    for (int i = 1; i <= MaxTeams; ++i) initTeamRecord(c.teams[i]);
    c.fileRecord.fill(0);
    resetDayNames(c);
    c.terrain = record0.persons[TerrainSlot].view();
    for (int d = 1; d <= Days; ++d) {
        c.dayVetel[d] = record0.days[d].vetel;
        const auto& dayName = record0.persons[d];
        if (dayName.view() != "-") c.dayNames[d] = dayName.text().substr(0, kDayNameLength);
        c.dayMaxima[d] = maximaOf(record0.scores[d]);
    }

    // The insertion sort runs on the positions: order[p] is the file
    // record of the team now at position p. Moving a record number stands
    // for moving the team; each team is copied once at the end.
    std::array<int, MaxTeams + 1> order{};
    int placed = 0;
    while (placed < count && placed < MaxTeams) {
        const int record = placed + 1;
        int p = record;
        const auto name = teams[record - 1]->teamName.view();
        while (p > 1 && nameBeforeOrEqual(name, teams[order[p - 1] - 1]->teamName.view())) {
            order[p] = order[p - 1];
            --p;
        }
        order[p] = record;
        ++placed;
    }
    for (int p = 1; p <= placed; ++p) {
        c.teams[p] = *teams[order[p] - 1];
        c.fileRecord[p] = static_cast<std::uint8_t>(order[p]);
    }
    c.teamCount = static_cast<std::uint8_t>(placed);
}

// Into a fresh c. False when the bytes end inside a record before the 31st
// (an empty file ends inside record 0).
bool loadInto(Competition& c, const unsigned char* data, std::size_t size) {
    if (size < RecordSize) return false;
    CompetitionRecord record0;
    decodeRecord(data, record0);
    std::array<TeamRecord, MaxTeams> incoming;
    std::array<const TeamRecord*, MaxTeams> records{};
    int count = 0;
    std::size_t position = RecordSize;
    while (count < MaxTeams && position < size) {
        if (size - position < RecordSize) return false;
        decodeRecord(data + position, incoming[static_cast<std::size_t>(count)]);
        records[static_cast<std::size_t>(count)] = &incoming[static_cast<std::size_t>(count)];
        position += RecordSize;
        ++count;
    }
    takeRecords(c, record0, records.data(), count);
    return true;
}

}  // namespace

std::int32_t truncatedMaximum(const Real6& value, std::int32_t limit) {
    const Extended whole = value.extended().trunc();
    if (!(whole > Extended{})) return 0;  // also NaN
    if (whole > Extended(limit)) return limit;
    return static_cast<std::int32_t>(whole.toInt64());
}

std::string LoadError::reason() const {
    switch (failure) {
        case LoadFailure::CannotOpen:
        case LoadFailure::ReadFailed:
            return std::strerror(systemError);
        case LoadFailure::NotARegularFile:
            return "not a regular file";
        case LoadFailure::NotWholeRecords:
            break;
    }
    return "not a whole number of " + std::to_string(RecordSize) + "-byte records";
}

std::string dataFilePath(std::string_view dataDirectory) {
    std::string path(dataDirectory);
    path += DataFileName;
    return path;
}

LoadResult loadCompetitionFromBytes(const unsigned char* data, std::size_t size) {
    auto competition = std::make_unique<Competition>();
    if (!loadInto(*competition, data, size)) return failed(LoadFailure::NotWholeRecords);
    return LoadResult(std::move(competition));
}

std::unique_ptr<Competition> competitionOfRecords(const CompetitionRecord& record0,
                                                  std::span<const TeamRecord* const> teams) {
    auto competition = std::make_unique<Competition>();
    takeRecords(*competition, record0, teams.data(), static_cast<int>(std::min<std::size_t>(teams.size(), MaxTeams)));
    return competition;
}

std::unique_ptr<Competition> competitionOfRecords(const CompetitionRecord& record0, std::span<const TeamRecord> teams) {
    std::array<const TeamRecord*, MaxTeams> records{};
    const std::size_t count = std::min<std::size_t>(teams.size(), MaxTeams);
    for (std::size_t i = 0; i < count; ++i) records[i] = &teams[i];
    return competitionOfRecords(record0, std::span<const TeamRecord* const>(records.data(), count));
}

LoadResult loadCompetition(const std::string& path) {
    // Read-only; only a regular file is a data file.
    DataFileReader file;
    errno = 0;
    if (!file.open(path)) {
        const int error = errno;
        return error != 0 ? failed(LoadFailure::CannotOpen, error) : failed(LoadFailure::NotARegularFile);
    }

    std::array<unsigned char, kMostBytesRead> buffer{};
    std::size_t got = 0;
    errno = 0;
    const bool ok = file.readUpTo(buffer.data(), buffer.size(), got);
    const int readError = errno;
    file.close();
    if (!ok) return failed(LoadFailure::ReadFailed, readError);
    return loadCompetitionFromBytes(buffer.data(), got);
}

}  // namespace zk
