#include "check.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "data/loader.h"
#include "data/record_layout.h"
#include "field_fit_check.h"
#include "data/records.h"
#include "frame_game_check.h"
#include "result_warnings.h"
#include "text/cp852.h"
#include "values/clock_times.h"
#include "values/number_texts.h"

namespace zk::datafile {
namespace {

using namespace layout;

std::string quoted(Cp852View text) { return "\"" + cp852::toUtf8(text) + "\""; }

std::string number(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.12Lg", v);
    return text;
}

class Checker {
public:
    Checker(std::uint64_t fileSize, const std::vector<std::uint8_t>& head) : fileSize_(fileSize), bytes_(head) {}

    std::vector<std::string> run() {
        const std::uint64_t whole = fileSize_ / RecordSize;
        const std::uint64_t rest = fileSize_ % RecordSize;
        if (whole == 0) {
            add("file: " + std::to_string(fileSize_) +
                " bytes, no whole record 0; the viewer stops with Runtime error 100");
            return findings_;
        }
        checkRecord0(bytes_.data());
        const std::uint64_t teamRecords = whole - 1;
        const auto read = static_cast<std::size_t>(std::min<std::uint64_t>(teamRecords, MaxTeams));
        for (std::size_t i = 1; i <= read; ++i) checkTeam(static_cast<int>(i), bytes_.data() + RecordSize * i);
        for (auto& line : frameGameFindings(bytes_)) add(std::move(line));
        if (teamRecords > MaxTeams) {
            add("file: " + std::to_string(teamRecords) + " team records; the viewer reads the first 30 and ignores " +
                std::to_string(teamRecords - MaxTeams));
        }
        if (rest != 0) {
            std::string line = "file: " + std::to_string(fileSize_) +
                               " bytes is not a whole number of 511-byte records (" + std::to_string(rest) +
                               " bytes after record " + std::to_string(whole - 1) + ")";
            if (teamRecords < MaxTeams) {
                line += "; the viewer stops with Runtime error 100 at the incomplete record";
            } else {
                line += "; the incomplete record comes after the 30th team and is not read";
            }
            add(line);
        }
        return findings_;
    }

private:
    void add(std::string line) { findings_.push_back(std::move(line)); }

    void lengthByte(const std::string& who, const std::string& field, const std::uint8_t* at, std::size_t capacity) {
        if (at[0] > capacity) {
            add(who + ", " + field + ": length byte " + std::to_string(at[0]) + " above the capacity " +
                std::to_string(capacity) + "; the viewer keeps the first " + std::to_string(capacity) +
                " characters");
        }
    }

    // The maximum as loading keeps it (truncatedMaximum), and a finding when
    // that is not the value truncated.
    std::int32_t maximum(const std::string& who, const char* field, const Real6& value, std::int32_t limit) {
        const std::int32_t used = truncatedMaximum(value, limit);
        const Extended whole = value.extended().trunc();
        if (!(whole == Extended(used))) {
            add(who + ", " + field + ": " + number(value.value()) + " truncates to " + number(whole.toLongDouble()) +
                ", outside 0.." + std::to_string(limit) + "; the viewer uses " + std::to_string(used));
        }
        return used;
    }

    void checkRecord0(const std::uint8_t* record) {
        const std::string who = "record 0";
        for (int d = 1; d <= Days; ++d) {
            lengthByte(who + ", day " + std::to_string(d), "dayNames[" + std::to_string(d) + "]", record + personAt(d),
                       PersonCapacity);
        }
        lengthByte(who, "terrain", record + personAt(TerrainSlot), PersonCapacity);
        TeamRecord r;
        decodeRecord(record, r);
        for (int d = 1; d <= Days; ++d) {
            const std::string day = who + ", day " + std::to_string(d);
            const DayScore& s = r.scores[d];
            const std::int64_t time = maximum(day, "timePoints", s.timePoints, LargestTimeMaximum);
            const std::int64_t capture = maximum(day, "capturePoints", s.capturePoints, LargestCount);
            const std::int64_t tasks = maximum(day, "tasksPoints", s.tasksPoints, LargestCount);
            const std::int64_t test = maximum(day, "testPoints", s.testPoints, LargestCount);
            const std::int64_t sum = time + capture + tasks + test;
            if (sum != 100) {
                add(day + ", maxima: time " + std::to_string(time) + " + capture " + std::to_string(capture) +
                    " + tasks " + std::to_string(tasks) + " + test " + std::to_string(test) + " = " +
                    std::to_string(sum) + ", not 100; the basic data screen asks for a correction");
            }
        }
    }

    void checkTeam(int number, const std::uint8_t* record) {
        TeamRecord r;
        decodeRecord(record, r);
        const std::string who = teamLabel(number, r.teamName.text());
        lengthByte(who, "teamName", record + TeamNameAt, TeamNameCapacity);
        for (int k = 1; k <= PersonSlots; ++k) {
            lengthByte(who, "persons[" + std::to_string(k) + "]", record + personAt(k), PersonCapacity);
        }
        for (int d = 1; d <= Days; ++d) {
            const std::string day = who + ", day " + std::to_string(d);
            const std::uint8_t* entry = record + dayAt(d);
            lengthByte(day, "startTime", entry + StartTimeAt, TimeCapacity);
            lengthByte(day, "finishTime", entry + FinishTimeAt, TimeCapacity);
            lengthByte(day, "waitTime", entry + WaitTimeAt, TimeCapacity);
            lengthByte(day, "runTime", entry + RunTimeAt, TimeCapacity);
            const DayEntry& e = r.days[d];
            time(day, "startTime", e.startTime.text());
            time(day, "finishTime", e.finishTime.text());
            time(day, "waitTime", e.waitTime.text());
            count(day, "captureResult", e.captureResult);
            count(day, "tasksResult", e.tasksResult);
            count(day, "testResult", e.testResult);
        }
        count(who + ", day 4", "frameGameResult", r.frameGameResult);
    }

    // The viewer checks a time as its field gives it back: filled with
    // blanks to the field's 8 characters.
    void time(const std::string& who, const char* field, Cp852View text) {
        std::string shown(text.bytes());
        shown.resize(TimeCapacity, ' ');
        if (!checkTime(shown).valid) {
            add(who + ", " + field + ": " + quoted(text) +
                " is not a valid time (hh 0..48, mm and ss 0..59, at most 48:00:00); the viewer beeps");
        }
    }

    // The viewer checks a count as its field shows it.
    void count(const std::string& who, const char* field, std::uint16_t value) {
        if (!checkNumber(std::to_string(value)).valid) {
            add(who + ", " + field + ": " + std::to_string(value) + " is above " +
                std::to_string(LargestEnteredNumber) + "; the viewer beeps");
        }
    }

    const std::uint64_t fileSize_;
    const std::vector<std::uint8_t>& bytes_;
    std::vector<std::string> findings_;
};

}  // namespace

std::string teamLabel(int number, Cp852View name) { return "team " + std::to_string(number) + " " + quoted(name); }

std::vector<std::string> checkDataFile(std::uint64_t fileSize, const std::vector<std::uint8_t>& head) {
    std::vector<std::string> findings = Checker(fileSize, head).run();
    for (std::string& line : numbersWiderThanTheirFields(head.data(), head.size())) findings.push_back(std::move(line));
    for (std::string& line : resultWarnings(head)) findings.push_back(std::move(line));
    return findings;
}

}  // namespace zk::datafile
