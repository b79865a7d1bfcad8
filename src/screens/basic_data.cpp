// The competition's basic data: terrain, day names, each day's Vétel value
// and each day's maxima per dimension, which must add up to 100. Every value
// is offered once in a fixed order; changes live in memory only and take
// effect when the scores are next computed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screens/error_beep.h"
#include "results/number_fields.h"
#include "screens/screen_windows.h"
#include "screens/screens.h"
#include "values/number_texts.h"
#include "values/whole_number.h"

namespace zk {

namespace {

constexpr int TerrainWidth = 30;
constexpr int DayNameWidth = 22;
constexpr int NumberWidth = static_cast<int>(fields::BasicDataNumber);

// The largest Vétel value a day holds.
constexpr std::int32_t LargestVetel = 255;

// The day's name as its field offers it: the first 22 characters.
Cp852View dayName(const Competition& competition, int day) {
    return competition.dayNames[static_cast<std::size_t>(day)].substr(0, DayNameWidth);
}

// A value as its 3-column field offers it: a maximum above 999 (record 0
// allows up to 16777215) shows as "***" rather than as its first digits.
Cp852Text countText(std::int32_t value) {
    return Cp852Text::fromBytes(fitToField(trimSpaces(numberText(value)), fields::BasicDataNumber));
}

// Window 1, day d: the day name, which the day menu shows after the day's
// number, then the Vétel value, offered until it is acceptable.
void editDay(ScreenContext& context, int day) {
    Toolkit& toolkit = context.toolkit;
    Console& console = toolkit.console();
    Competition& competition = context.competition;
    const auto index = static_cast<std::size_t>(day);
    const int row = day + 3;

    const Cp852Text entered = toolkit.editField(2, row, Cp852Text::fromBytes(std::to_string(day)) + ". nap:"_cp852,
                                                DayNameWidth, dayName(competition, day), true);
    competition.dayNames[index] = entered;

    const Cp852View vetelLabel = "Vétel:"_cp852;
    std::string vetel;
    for (;;) {
        vetel =
            toolkit.editField(34, row, vetelLabel, NumberWidth, countText(competition.dayVetel[index]), true).bytes();
        if (!isValidNumber(console, vetel)) continue;
        // The day's Vétel value is one byte: a larger entry is refused, not
        // wrapped.
        if (parseNumber(vetel) > LargestVetel) {
            errorBeep(console);
            continue;
        }
        break;
    }
    competition.dayVetel[index] = static_cast<std::uint8_t>(parseNumber(vetel));
    toolkit.showField(34, row, vetelLabel, NumberWidth, Cp852Text::fromBytes(alignRight(vetel)));
}

enum class Dimension { Time, Capture, Tasks, Test };

struct WeightField {
    int row;
    Cp852View label;
    Dimension dimension;
};

constexpr std::array<WeightField, 4> weightFields{{
    {4, "Menetteljesítmény:"_cp852, Dimension::Time},
    {5, "Pontfogás:        "_cp852, Dimension::Capture},
    {6, "Feladatok:        "_cp852, Dimension::Tasks},
    {7, "Teszt:            "_cp852, Dimension::Test},
}};

std::int32_t weightOf(const DayMaxima& maxima, Dimension dimension) {
    switch (dimension) {
        case Dimension::Time: return maxima.timeMax;
        case Dimension::Capture: return maxima.captureMax;
        case Dimension::Tasks: return maxima.tasksMax;
        case Dimension::Test: return maxima.testMax;
    }
    return 0;
}

void setWeight(DayMaxima& maxima, Dimension dimension, std::int32_t value) {
    switch (dimension) {
        case Dimension::Time: maxima.timeMax = value; break;
        case Dimension::Capture: maxima.captureMax = static_cast<std::uint16_t>(value); break;
        case Dimension::Tasks: maxima.tasksMax = static_cast<std::uint16_t>(value); break;
        case Dimension::Test: maxima.testMax = static_cast<std::uint16_t>(value); break;
    }
}

// An entered maximum: a text that holds no number counts as 0; a number
// outside 0..65535 (a minus sign) is refused, so that nothing is wrapped
// into the word that holds it.
std::optional<std::int32_t> enteredWeight(std::string_view text) {
    if (!readWholeNumber(trimSpaces(text))) return 0;
    return parseCount(text);
}

// One pass over the four weight fields of the working copy.
void editWeights(ScreenContext& context, DayMaxima& working) {
    Toolkit& toolkit = context.toolkit;
    for (const WeightField& field : weightFields) {
        toolkit.writeAt(33, field.row, "%"_cp852, ColourScheme::Value);
        const std::int32_t old = weightOf(working, field.dimension);
        for (;;) {
            const Cp852Text offered = countText(old);
            const Cp852Text entered = toolkit.editField(11, field.row, field.label, NumberWidth, offered, true);
            // A maximum shown as "***" and left so keeps its value.
            if (entered == offered && offered.bytes() == overflowText(fields::BasicDataNumber)) break;
            if (const auto value = enteredWeight(entered.bytes())) {
                setWeight(working, field.dimension, *value);
                break;
            }
            errorBeep(toolkit.console());
        }
    }
}

std::int64_t weightSum(const DayMaxima& maxima) {
    return std::int64_t{maxima.timeMax} + maxima.captureMax + maxima.tasksMax + maxima.testMax;
}

// Window 2 for day d: the four maxima, offered again until they add up to
// exactly 100.
void editMaxima(ScreenContext& context, int day) {
    Toolkit& toolkit = context.toolkit;
    Competition& competition = context.competition;
    const auto index = static_cast<std::size_t>(day);

    openWindowAt(toolkit, LowerScreenWindow,
                 Cp852Text::fromBytes(std::to_string(day)) + ". nap ("_cp852 +
                     Cp852Text::fromBytes(trimSpaces(dayName(competition, day).bytes())) + ")"_cp852);
    toolkit.writeAt(9, 2, "Versenydimenziók  súlyozása:"_cp852, ColourScheme::Plain);
    DayMaxima working = competition.dayMaxima[index];

    constexpr Cp852View sumMessage = "Az összeg adja ki a 100%-ot!"_cp852;
    for (;;) {
        editWeights(context, working);
        if (weightSum(working) == 100) break;
        toolkit.showMessage(25, sumMessage, context.statusLine, ColourScheme::Alert);
    }

    competition.dayMaxima[index] = working;
    closeWindowAt(toolkit, LowerScreenWindow);
}

}  // namespace

void showBasicData(ScreenContext& context) {
    Toolkit& toolkit = context.toolkit;
    Competition& competition = context.competition;

    openWindowAt(toolkit, UpperScreenWindow, "Verseny alapadatok"_cp852);
    competition.terrain = trimSpaces(
        toolkit.editField(2, 2, "Terep:   "_cp852, TerrainWidth, competition.terrain.text(), true).bytes());

    for (int day = 1; day <= Days; ++day) editDay(context, day);
    for (int day = 1; day <= Days; ++day) editMaxima(context, day);

    closeWindowAt(toolkit, UpperScreenWindow);
}

}  // namespace zk
