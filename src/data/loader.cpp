// Loading "15korvex.dat": record 0, then up to 30 teams sorted by name as
// they are read, the menu labels, and the scoring of the whole competition.

#include "data/loader.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"

namespace zk {
namespace {

constexpr std::string_view kFileName = "15korvex.dat";
// Record 0 and the 30 teams: nothing after them is ever read.
constexpr std::size_t kMostBytesRead = RecordSize * (MaxTeams + 1);

constexpr std::int32_t kTimeMaxLimit = 16777215;
constexpr std::int32_t kCountMaxLimit = 65535;

// A maximum of record 0 truncated toward zero and held within its field's
// range: a damaged record cannot give a negative or overflowing maximum.
std::int32_t truncatedMaximum(const Real6& value, std::int32_t limit) {
    long double whole = std::trunc(value.value());
    if (!(whole > 0.0L)) return 0;  // also NaN
    if (whole > static_cast<long double>(limit)) return limit;
    return static_cast<std::int32_t>(whole);
}

DayMaxima maximaOf(const DayScore& score) {
    DayMaxima m;
    m.timeMax = truncatedMaximum(score.timePoints, kTimeMaxLimit);
    m.tasksMax = static_cast<std::uint16_t>(truncatedMaximum(score.tasksPoints, kCountMaxLimit));
    m.testMax = static_cast<std::uint16_t>(truncatedMaximum(score.testPoints, kCountMaxLimit));
    m.captureMax = static_cast<std::uint16_t>(truncatedMaximum(score.capturePoints, kCountMaxLimit));
    return m;
}

// Reads up to size bytes; fewer only at the end of the file. False on a
// read failure.
bool readUpTo(int fd, unsigned char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

LoadResult loadCompetitionFromBytes(Competition& c, const unsigned char* data, std::size_t size) {
    std::size_t position = 0;
    auto atEnd = [&] { return position >= size; };
    // One whole record, or false when the file ends inside it.
    auto readRecord = [&](TeamRecord& record) {
        if (size - position < RecordSize) return false;
        decodeRecord(data + position, record);
        position += RecordSize;
        return true;
    };

    c.frameGameMax = Real6::fromLongDouble(100.0L);
    for (int i = 1; i <= MaxTeams; ++i) initTeamRecord(c.teams[i]);
    c.terrain = "";
    setInitialDayMenu(c);
    for (auto& label : c.teamMenu) label = Cp852Text();

    c.teamCount = 1;
    CompetitionRecord record0;
    if (atEnd() || !readRecord(record0)) return LoadResult::ReadError;
    c.terrain = record0.persons[5].view();

    for (int d = 1; d <= Days; ++d) {
        c.dayVetel[d] = record0.days[d].vetel;
        const auto& dayName = record0.persons[d];
        if (dayName.view() != "-") {
            Cp852Text label = c.dayMenu[d].substr(0, 4);
            label += dayName.text().substr(0, 23);
            c.dayMenu[d] = label;
        }
        c.dayMaxima[d] = maximaOf(record0.scores[d]);
    }

    // The insertion of step 7 runs on the positions: order[p] is the file
    // slot of the team now at position p. Moving a slot number stands for
    // moving the team with its menu label; each team is copied once at the end.
    std::array<TeamRecord, MaxTeams + 1> incoming;
    std::array<int, MaxTeams + 1> order{};
    while (c.teamCount <= MaxTeams && !atEnd()) {
        const int slot = c.teamCount;
        int p = c.teamCount;
        if (!readRecord(incoming[slot])) return LoadResult::ReadError;
        const auto name = incoming[slot].teamName.view();
        while (p > 1 && nameBeforeOrEqual(name, incoming[order[p - 1]].teamName.view())) {
            order[p] = order[p - 1];
            --p;
        }
        order[p] = slot;
        ++c.teamCount;
    }
    for (int p = 1; p < c.teamCount; ++p) {
        c.teams[p] = incoming[order[p]];
        c.teamMenu[p] = c.teams[p].teamName.text();
    }

    --c.teamCount;
    c.teamMenu[c.teamCount + 1] = summaryRowLabel();

    for (int d = 1; d <= Days; ++d) computeDay(c, d);
    computeTotals(c);
    return LoadResult::Loaded;
}

LoadResult loadCompetition(Competition& c) {
    std::string path(c.dataDirectory.view());
    path += kFileName;

    // Read-only and non-blocking, so that a FIFO or a device cannot hold the
    // start-up; only a regular file is a data file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return LoadResult::CannotOpen;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return LoadResult::CannotOpen;
    }

    std::array<unsigned char, kMostBytesRead> buffer{};
    std::size_t got = 0;
    bool ok = readUpTo(fd, buffer.data(), buffer.size(), got);
    ::close(fd);
    if (!ok) return LoadResult::ReadError;
    return loadCompetitionFromBytes(c, buffer.data(), got);
}

}  // namespace zk
