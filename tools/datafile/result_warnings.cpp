#include "result_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "check.h"
#include "data/records.h"
#include "text/cp852.h"
#include "text/messages.h"
#include "values/clock_times.h"

namespace zk::datafile {
namespace {

// A running time derived across midnight that is longer than this is taken
// for a finish entered before the start, not for a night stage.
constexpr std::int32_t kLongestNightCrossing = 12 * 3600;

// The base letter of a Latin letter with diacritics, in lower case, as
// Unicode arranges Latin-1 and Latin Extended-A (the letters of code page
// 852 lie there); 0 for any other character.
char baseLetter(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    struct Range {
        char32_t first, last;
        char base;
    };
    static constexpr Range kRanges[] = {
        {0xC0, 0xC5, 'a'},   {0xC7, 0xC7, 'c'},   {0xC8, 0xCB, 'e'},   {0xCC, 0xCF, 'i'},   {0xD1, 0xD1, 'n'},
        {0xD2, 0xD6, 'o'},   {0xD8, 0xD8, 'o'},   {0xD9, 0xDC, 'u'},   {0xDD, 0xDD, 'y'},   {0xE0, 0xE5, 'a'},
        {0xE7, 0xE7, 'c'},   {0xE8, 0xEB, 'e'},   {0xEC, 0xEF, 'i'},   {0xF1, 0xF1, 'n'},   {0xF2, 0xF6, 'o'},
        {0xF8, 0xF8, 'o'},   {0xF9, 0xFC, 'u'},   {0xFD, 0xFD, 'y'},   {0xFF, 0xFF, 'y'},   {0x100, 0x105, 'a'},
        {0x106, 0x10D, 'c'}, {0x10E, 0x111, 'd'}, {0x112, 0x11B, 'e'}, {0x11C, 0x123, 'g'}, {0x124, 0x127, 'h'},
        {0x128, 0x131, 'i'}, {0x134, 0x135, 'j'}, {0x136, 0x138, 'k'}, {0x139, 0x142, 'l'}, {0x143, 0x14B, 'n'},
        {0x14C, 0x151, 'o'}, {0x154, 0x159, 'r'}, {0x15A, 0x161, 's'}, {0x162, 0x167, 't'}, {0x168, 0x173, 'u'},
        {0x174, 0x175, 'w'}, {0x176, 0x178, 'y'}, {0x179, 0x17E, 'z'},
    };
    for (const Range& r : kRanges) {
        if (c >= r.first && c <= r.last) return r.base;
    }
    return 0;
}

bool isBlank(char c) { return c == ' '; }

std::string_view trimmed(std::string_view bytes) {
    while (!bytes.empty() && isBlank(bytes.front())) bytes.remove_prefix(1);
    while (!bytes.empty() && isBlank(bytes.back())) bytes.remove_suffix(1);
    return bytes;
}

std::string quoted(Cp852View text) { return "\"" + cp852::toUtf8(text) + "\""; }

// A time field as a fresh record has it, or left blank.
bool noTime(const TimeText& time) {
    const std::string_view t = trimmed(time.view());
    return t.empty() || t == "00:00:00";
}

bool entered(const TeamRecord& team, int day) {
    const DayEntry& e = team.days[static_cast<std::size_t>(day)];
    if (!noTime(e.startTime) || !noTime(e.finishTime) || !noTime(e.waitTime) || !noTime(e.runTime)) return true;
    if (e.runSeconds != 0 || e.tasksResult != 0 || e.testResult != 0 || e.captureResult != 0) return true;
    return e.vetel != 0 || e.completed == 0 || e.disqualified != 0;
}

class Warnings {
public:
    explicit Warnings(const std::vector<std::uint8_t>& head) {
        if (head.size() < RecordSize) return;
        decodeRecord(head.data(), record0_);
        const std::size_t count = std::min<std::size_t>(head.size() / RecordSize - 1, MaxTeams);
        teams_.resize(count);
        for (std::size_t i = 0; i < count; ++i) decodeRecord(head.data() + RecordSize * (i + 1), teams_[i]);
    }

    std::vector<std::string> run() {
        for (std::size_t i = 0; i < teams_.size(); ++i) names(i);
        for (int d = 1; d <= Days; ++d) runningTimeWithoutTimes(d);
        for (std::size_t i = 0; i < teams_.size(); ++i) {
            for (int d = 1; d <= Days; ++d) times(i, d);
        }
        return lines_;
    }

private:
    std::string who(std::size_t i) const { return teamLabel(static_cast<int>(i + 1), teams_[i].teamName.text()); }

    // Against every earlier team, the closest likeness only; the first
    // earlier team that has it.
    void names(std::size_t i) {
        const Cp852View name = teams_[i].teamName.text();
        if (trimmed(name.bytes()).empty()) {
            lines_.push_back(fillIn(name.empty() ? tr("{0}: empty team name; the menus and the rankings show a "
                                                      "blank name for it")
                                                 : tr("{0}: team name of blanks only; the menus and the rankings "
                                                      "show a blank name for it"),
                                    {who(i)}));
            return;
        }
        enum Likeness { None, ButForBlanks, ButForCaseOrAccents, Equal };
        Likeness best = None;
        std::size_t other = 0;
        for (std::size_t j = 0; j < i && best != Equal; ++j) {
            const Cp852View earlier = teams_[j].teamName.text();
            Likeness l = None;
            if (earlier == name) {
                l = Equal;
            } else if (trimmed(earlier.bytes()) == trimmed(name.bytes())) {
                l = ButForBlanks;
            } else if (nameAsRead(earlier) == nameAsRead(name)) {
                l = ButForCaseOrAccents;
            }
            if (l > best) {
                best = l;
                other = j;
            }
        }
        const std::string earlier = teamLabel(static_cast<int>(other + 1), teams_[other].teamName.text());
        const std::string shown = quoted(Cp852View::fromBytes(trimmed(name.bytes())));
        switch (best) {
            case Equal:
                lines_.push_back(fillIn(tr("{0}: the same name as {1}; the menus and the rankings show two teams "
                                           "{2} that only their places tell apart"),
                                        {who(i), earlier, shown}));
                break;
            case ButForBlanks:
                lines_.push_back(fillIn(tr("{0}: the name of {1} but for blanks at its start or end; the menus and "
                                           "the rankings show both as {2}"),
                                        {who(i), earlier, shown}));
                break;
            case ButForCaseOrAccents:
                lines_.push_back(fillIn(tr("{0}: differs from {1} only in case or accents; the menus and the "
                                           "rankings show both, easily taken for one team"),
                                        {who(i), earlier}));
                break;
            case None:
                break;
        }
    }

    // The maximum as the viewer reads it: the stored value cut to a whole
    // number, 0 when that is negative.
    static long double wholeMaximum(const Real6& value) { return std::max(0.0L, std::trunc(value.value())); }

    void runningTimeWithoutTimes(int d) {
        if (teams_.empty()) return;
        const DayScore& maxima = record0_.scores[static_cast<std::size_t>(d)];
        const long double timeMax = wholeMaximum(maxima.timePoints);
        if (timeMax < 1 || dayNotRun(teams_, d)) return;
        for (const TeamRecord& t : teams_) {
            if (t.days[static_cast<std::size_t>(d)].runSeconds != 0) return;
        }
        const bool otherMaxima = wholeMaximum(maxima.tasksPoints) >= 1 || wholeMaximum(maxima.testPoints) >= 1 ||
                                 wholeMaximum(maxima.capturePoints) >= 1;
        const char* message =
            otherMaxima ? tr("{0}: the running time has the maximum {1} but every team's runSeconds is 0; the viewer "
                             "gives every team 0 time points on day {2}")
                        : tr("{0}: the running time has the maximum {1} but every team's runSeconds is 0; the viewer "
                             "gives every team 0 time points on day {2}, 0 day points, and every team shares place 1");
        lines_.push_back(fillIn(message, {dayLabel(record0Label(), d), std::to_string(static_cast<long>(timeMax)),
                                          std::to_string(d)}));
    }

    void times(std::size_t i, int d) {
        const DayEntry& e = teams_[i].days[static_cast<std::size_t>(d)];
        const std::string where = dayLabel(who(i), d);
        const std::string_view runTime = e.runTime.text().bytes();
        if (checkTime(runTime).valid && timeToSeconds(runTime) != e.runSeconds) {
            const std::string stored = std::to_string(e.runSeconds), shownTime = quoted(e.runTime.text()),
                              shownSeconds = std::to_string(timeToSeconds(runTime)),
                              onScreen = cp852::toUtf8(e.runTime.text());
            if (e.runSeconds == 0) {
                lines_.push_back(fillIn(tr("{0}: runSeconds {1} is not runTime {2} ({3} s); the rankings score no "
                                           "time while the screens show the running time {4}"),
                                        {where, stored, shownTime, shownSeconds, onScreen}));
            } else if (e.runSeconds > 0) {
                lines_.push_back(fillIn(tr("{0}: runSeconds {1} is not runTime {2} ({3} s); the rankings score {1} "
                                           "s ({5}) while the screens show the running time {4}"),
                                        {where, stored, shownTime, shownSeconds, onScreen,
                                         secondsToTime(e.runSeconds)}));
            } else {
                lines_.push_back(fillIn(tr("{0}: runSeconds {1} is not runTime {2} ({3} s); the rankings score {1} "
                                           "s while the screens show the running time {4}"),
                                        {where, stored, shownTime, shownSeconds, onScreen}));
            }
        }
        const std::string_view start = e.startTime.text().bytes();
        const std::string_view finish = e.finishTime.text().bytes();
        const std::string_view wait = e.waitTime.text().bytes();
        if (!checkTime(start).valid || !checkTime(finish).valid || !checkTime(wait).valid) return;
        if (timeToSeconds(finish) >= timeToSeconds(start)) return;
        const std::string derived = timeDifference(addTimes(start, wait), finish);
        if (timeToSeconds(derived) <= kLongestNightCrossing) return;  // a night stage past midnight
        lines_.push_back(fillIn(tr("{0}: finishTime {1} is before startTime {2}; the viewer takes the finish for "
                                   "the next day's, a running time of {3}"),
                                {where, quoted(e.finishTime.text()), quoted(e.startTime.text()), derived}));
    }

    CompetitionRecord record0_;
    std::vector<TeamRecord> teams_;
    std::vector<std::string> lines_;
};

}  // namespace

std::string nameAsRead(Cp852View name) {
    std::string read;
    for (char byte : trimmed(name.bytes())) {
        const char32_t c = cp852::toUnicode(static_cast<unsigned char>(byte));
        const char base = baseLetter(c);
        if (base != 0) {
            read += base;
        } else {
            read += byte;  // not a letter: as it stands
        }
    }
    return read;
}

bool dayNotRun(const std::vector<TeamRecord>& teams, int day) {
    for (const TeamRecord& team : teams) {
        if (entered(team, day)) return false;
    }
    return true;
}

std::vector<std::string> resultWarnings(const std::vector<std::uint8_t>& head) { return Warnings(head).run(); }

}  // namespace zk::datafile
