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
#include "strict_check.h"
#include "text/cp852.h"
#include "text/messages.h"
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

// The fields are named by their names in the record (startTime, as dump
// and build name them); a translation names them as the screens label them
// ("Rajtidő").
class Checker {
public:
    Checker(std::uint64_t fileSize, const std::vector<std::uint8_t>& head) : fileSize_(fileSize), bytes_(head) {}

    std::vector<std::string> run() {
        const std::uint64_t whole = fileSize_ / RecordSize;
        const std::uint64_t rest = fileSize_ % RecordSize;
        if (whole == 0) {
            add(fillIn(tr("{0}: {1} bytes, no whole record 0; the viewer stops with Runtime error 100"),
                       {fileLabel(), std::to_string(fileSize_)}));
            return findings_;
        }
        checkRecord0(bytes_.data());
        const std::uint64_t teamRecords = whole - 1;
        const auto read = static_cast<std::size_t>(std::min<std::uint64_t>(teamRecords, MaxTeams));
        for (std::size_t i = 1; i <= read; ++i) checkTeam(static_cast<int>(i), bytes_.data() + RecordSize * i);
        for (auto& line : frameGameFindings(bytes_)) add(std::move(line));
        if (teamRecords > MaxTeams) {
            add(fillIn(tr("{0}: {1} team records; the viewer reads the first 30 and ignores {2}"),
                       {fileLabel(), std::to_string(teamRecords), std::to_string(teamRecords - MaxTeams)}));
        }
        if (rest != 0) {
            const char* message =
                teamRecords < MaxTeams
                    ? tr("{0}: {1} bytes is not a whole number of 511-byte records ({2} bytes after record {3}); "
                         "the viewer stops with Runtime error 100 at the incomplete record")
                    : tr("{0}: {1} bytes is not a whole number of 511-byte records ({2} bytes after record {3}); "
                         "the incomplete record comes after the 30th team and is not read");
            add(fillIn(message, {fileLabel(), std::to_string(fileSize_), std::to_string(rest),
                                 std::to_string(whole - 1)}));
        }
        return findings_;
    }

private:
    void add(std::string line) { findings_.push_back(std::move(line)); }

    void lengthByte(const std::string& who, const std::string& field, const std::uint8_t* at, std::size_t capacity) {
        if (at[0] > capacity) {
            add(fillIn(tr("{0}, {1}: length byte {2} above the capacity {3}; the viewer keeps the first {3} "
                          "characters"),
                       {who, field, std::to_string(at[0]), std::to_string(capacity)}));
        }
    }

    // The maximum as loading keeps it (truncatedMaximum), and a finding when
    // that is not the value truncated.
    std::int32_t maximum(const std::string& who, const char* field, const Real6& value, std::int32_t limit) {
        const std::int32_t used = truncatedMaximum(value, limit);
        const Extended whole = value.extended().trunc();
        if (!(whole == Extended(used))) {
            add(fillIn(tr("{0}, {1}: {2} truncates to {3}, outside 0..{4}; the viewer uses {5}"),
                       {who, field, number(value.value()), number(whole.toLongDouble()), std::to_string(limit),
                        std::to_string(used)}));
        }
        return used;
    }

    void checkRecord0(const std::uint8_t* record) {
        const std::string who = record0Label();
        for (int d = 1; d <= Days; ++d) {
            lengthByte(dayLabel(who, d), "dayNames[" + std::to_string(d) + "]", record + personAt(d),
                       PersonCapacity);
        }
        lengthByte(who, tr("terrain"), record + personAt(TerrainSlot), PersonCapacity);
        TeamRecord r;
        decodeRecord(record, r);
        for (int d = 1; d <= Days; ++d) {
            const std::string day = dayLabel(who, d);
            const DayScore& s = r.scores[d];
            const std::int64_t time = maximum(day, "timePoints", s.timePoints, LargestTimeMaximum);
            const std::int64_t capture = maximum(day, "capturePoints", s.capturePoints, LargestCount);
            const std::int64_t tasks = maximum(day, "tasksPoints", s.tasksPoints, LargestCount);
            const std::int64_t test = maximum(day, "testPoints", s.testPoints, LargestCount);
            const std::int64_t sum = time + capture + tasks + test;
            if (sum != 100) {
                add(fillIn(tr("{0}, maxima: time {1} + capture {2} + tasks {3} + test {4} = {5}, not 100; the "
                              "basic data screen asks for a correction"),
                           {day, std::to_string(time), std::to_string(capture), std::to_string(tasks),
                            std::to_string(test), std::to_string(sum)}));
            }
        }
    }

    void checkTeam(int number, const std::uint8_t* record) {
        TeamRecord r;
        decodeRecord(record, r);
        const std::string who = teamLabel(number, r.teamName.text());
        lengthByte(who, tr("teamName"), record + TeamNameAt, TeamNameCapacity);
        for (int k = 1; k <= PersonSlots; ++k) {
            lengthByte(who, "persons[" + std::to_string(k) + "]", record + personAt(k), PersonCapacity);
        }
        for (int d = 1; d <= Days; ++d) {
            const std::string day = dayLabel(who, d);
            const std::uint8_t* entry = record + dayAt(d);
            lengthByte(day, tr("startTime"), entry + StartTimeAt, TimeCapacity);
            lengthByte(day, tr("finishTime"), entry + FinishTimeAt, TimeCapacity);
            lengthByte(day, tr("waitTime"), entry + WaitTimeAt, TimeCapacity);
            lengthByte(day, tr("runTime"), entry + RunTimeAt, TimeCapacity);
            const DayEntry& e = r.days[d];
            time(day, tr("startTime"), e.startTime.text());
            time(day, tr("finishTime"), e.finishTime.text());
            time(day, tr("waitTime"), e.waitTime.text());
            count(day, tr("captureResult"), e.captureResult);
            count(day, tr("tasksResult"), e.tasksResult);
            count(day, tr("testResult"), e.testResult);
        }
        count(dayLabel(who, 4), tr("frameGameResult"), r.frameGameResult);
    }

    // The viewer checks a time as its field gives it back: filled with
    // blanks to the field's 8 characters.
    void time(const std::string& who, const char* field, Cp852View text) {
        std::string shown(text.bytes());
        shown.resize(TimeCapacity, ' ');
        if (!checkTime(shown).valid) {
            add(fillIn(tr("{0}, {1}: {2} is not a valid time (hh 0..48, mm and ss 0..59, at most 48:00:00); the "
                          "viewer beeps"),
                       {who, field, quoted(text)}));
        }
    }

    // The viewer checks a count as its field shows it.
    void count(const std::string& who, const char* field, std::uint16_t value) {
        if (!checkNumber(std::to_string(value)).valid) {
            add(fillIn(tr("{0}, {1}: {2} is above {3}; the viewer beeps"),
                       {who, field, std::to_string(value), std::to_string(LargestEnteredNumber)}));
        }
    }

    const std::uint64_t fileSize_;
    const std::vector<std::uint8_t>& bytes_;
    std::vector<std::string> findings_;
};

}  // namespace

std::string teamLabel(int number, Cp852View name) {
    return fillIn(tr("team {0} {1}"), {std::to_string(number), quoted(name)});
}

std::string record0Label() { return tr("record 0"); }

std::string dayLabel(const std::string& who, int day) { return fillIn(tr("{0}, day {1}"), {who, std::to_string(day)}); }

std::string fileLabel() { return tr("file"); }

CheckResult checkDataFile(std::uint64_t fileSize, const std::vector<std::uint8_t>& head, bool strict) {
    CheckResult result;
    std::vector<std::string>& findings = result.findings;
    findings = Checker(fileSize, head).run();
    for (std::string& line : numbersWiderThanTheirFields(head.data(), head.size())) findings.push_back(std::move(line));
    for (std::string& line : resultWarnings(head)) findings.push_back(std::move(line));
    StaleValues stale = staleDerivedValues(head, strict);
    if (strict) {
        for (std::string& line : stale.lines) findings.push_back(std::move(line));
    } else {
        result.recomputedNote = recomputedAtLoadLine(stale.recomputedAtLoad);
    }
    return result;
}

}  // namespace zk::datafile
