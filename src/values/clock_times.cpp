#include "values/clock_times.h"

#include <algorithm>

#include "values/whole_number.h"

namespace zk {

namespace {

constexpr std::size_t kTimeLength = 8;
constexpr std::int32_t kLatestTime = 172800;  // 48:00:00
constexpr std::int32_t kDay = 86400;

std::string_view timePart(std::string_view text, std::size_t first) {
    if (first >= text.size()) return {};
    return text.substr(first, 2);
}

// Decimal, no leading zeros; a one-character text gets a "0" in front.
std::string twoColumns(std::int32_t value) {
    std::string text = std::to_string(value);
    if (text.size() == 1) text.insert(text.begin(), '0');
    return text;
}

std::string cutToTimeText(std::string text) {
    if (text.size() > kTimeLength) text.resize(kTimeLength);
    return text;
}

}  // namespace

std::int32_t timeToSeconds(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kTimeLength));
    const std::int32_t hours = wholeNumberOrZero(timePart(text, 0));
    const std::int32_t minutes = wholeNumberOrZero(timePart(text, 3));
    const std::int32_t seconds = wholeNumberOrZero(timePart(text, 6));
    return hours * 3600 + minutes * 60 + seconds;
}

std::string secondsToTime(std::int32_t seconds) {
    // Truncating division; the remainders take the sign of the dividend.
    const std::int32_t hours = seconds / 3600;
    const std::int32_t rest = seconds % 3600;
    return twoColumns(hours) + ":" + twoColumns(rest / 60) + ":" + twoColumns(rest % 60);
}

ValueCheck checkTime(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kTimeLength));
    const auto inRange = [](std::string_view part, std::int32_t highest) {
        const auto value = readWholeNumber(part);
        return value && *value >= 0 && *value <= highest;
    };
    bool valid = text.size() >= 6 && text[2] == ':' && text[5] == ':';
    valid = valid && inRange(timePart(text, 0), 48) && inRange(timePart(text, 3), 59) &&
            inRange(timePart(text, 6), 59) && timeToSeconds(text) <= kLatestTime;
    return ValueCheck{valid, valid ? 0 : 1};
}

std::string addTimes(std::string_view a, std::string_view b) {
    return cutToTimeText(secondsToTime(timeToSeconds(a) + timeToSeconds(b)));
}

std::string timeDifference(std::string_view earlier, std::string_view later) {
    const std::int32_t e = timeToSeconds(earlier);
    const std::int32_t l = timeToSeconds(later);
    // A later time before the earlier one lies on the next day (once only).
    const std::int32_t difference = e > l ? kDay - e + l : l - e;
    return cutToTimeText(secondsToTime(difference));
}

void computeRunTime(Competition& competition, int team, int day) {
    DayEntry& entry = competition.teams[team].days[day];
    const std::string sum = addTimes(entry.startTime, entry.waitTime);
    std::string runTime = timeDifference(sum, entry.finishTime);
    std::int32_t runSeconds = timeToSeconds(runTime);
    // Start plus waiting more than a day after the finish gives a negative
    // duration; the running time field holds 0..16777215 only, so such a
    // team is taken to have no time, and its text says so too.
    if (runSeconds < 0) {
        runTime = "00:00:00";
        runSeconds = 0;
    }
    entry.runTime = runTime;
    entry.runSeconds = runSeconds;
}

}  // namespace zk
