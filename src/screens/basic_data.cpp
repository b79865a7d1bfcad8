// The competition's basic data: terrain, day names, each day's Vétel value
// and each day's maxima per dimension, which must add up to 100. Every value
// is offered once in a fixed order on a copy of the competition's values,
// which the screen gives back; the caller puts it into the competition,
// where it takes effect when the scores are next computed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screens/basic_data_layout.h"
#include "screens/error_beep.h"
#include "results/number_fields.h"
#include "screens/screen_windows.h"
#include "screens/screens.h"
#include "values/number_texts.h"
#include "values/whole_number.h"

namespace zk {

namespace {

namespace layout = basic_data_layout;
using layout::Dimension;

// The largest Vétel value a day holds.
constexpr std::int32_t LargestVetel = 255;

// The day's name as its field offers it: the first 22 characters.
Cp852View dayName(const BasicDataEdit& edit, int day) {
    return edit.dayNames[static_cast<std::size_t>(day)].substr(0, layout::DayNameWidth);
}

// A value as its 3-column field offers it: a maximum above 999 (record 0
// allows up to 16777215) shows as "***" rather than as its first digits.
Cp852Text countText(std::int32_t value) {
    return Cp852Text::fromBytes(fitToField(trimSpaces(numberText(value)), fields::BasicDataNumber));
}

// Window 1, day d: the day name, which the day menu shows after the day's
// number, then the Vétel value, offered until it is acceptable.
void editDay(Toolkit& toolkit, BasicDataEdit& edit, int day) {
    Console& console = toolkit.console();
    const auto index = static_cast<std::size_t>(day);

    edit.dayNames[index] = toolkit.editField(layout::DayNameColumn, layout::dayRow(day), layout::dayNameLabel(day),
                                             layout::DayNameWidth, dayName(edit, day), true);

    const FieldPlace vetelField = layout::vetel(day);
    std::string vetel;
    for (;;) {
        vetel = editFieldAt(toolkit, vetelField, countText(edit.dayVetel[index])).bytes();
        if (!isValidNumber(console, vetel)) continue;
        // The day's Vétel value is one byte: a larger entry is refused, not
        // wrapped.
        if (parseNumber(vetel) > LargestVetel) {
            errorBeep(console);
            continue;
        }
        break;
    }
    edit.dayVetel[index] = static_cast<std::uint8_t>(parseNumber(vetel));
    showFieldAt(toolkit, vetelField, Cp852Text::fromBytes(alignRight(vetel)));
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
void editWeights(Toolkit& toolkit, DayMaxima& working) {
    for (const layout::WeightField& field : layout::Weights) {
        toolkit.writeAt(layout::PercentColumn, field.row, "%"_cp852, ColourScheme::Value);
        const std::int32_t old = layout::weightOf(working, field.dimension);
        for (;;) {
            const Cp852Text offered = countText(old);
            const Cp852Text entered = editFieldAt(toolkit, layout::weightField(field), offered);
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
void editMaxima(Toolkit& toolkit, BasicDataEdit& edit, int day, Cp852View statusLine) {
    const auto index = static_cast<std::size_t>(day);

    openWindowAt(toolkit, LowerScreenWindow,
                 Cp852Text::fromBytes(std::to_string(day)) + ". nap ("_cp852 +
                     Cp852Text::fromBytes(trimSpaces(dayName(edit, day).bytes())) + ")"_cp852);
    toolkit.writeAt(layout::HeadingColumn, layout::HeadingRow, layout::Heading, ColourScheme::Plain);
    DayMaxima working = edit.dayMaxima[index];

    for (;;) {
        editWeights(toolkit, working);
        if (weightSum(working) == 100) break;
        toolkit.showMessage(25, layout::SumMessage, statusLine, ColourScheme::Alert);
    }

    edit.dayMaxima[index] = working;
    closeWindowAt(toolkit, LowerScreenWindow);
}

}  // namespace

BasicDataEdit basicDataOf(const Competition& competition) {
    return {competition.terrain, competition.dayNames, competition.dayVetel, competition.dayMaxima};
}

BasicDataEdit showBasicData(Toolkit& toolkit, const Competition& competition, Cp852View statusLine) {
    BasicDataEdit edit = basicDataOf(competition);

    openWindowAt(toolkit, UpperScreenWindow, "Verseny alapadatok"_cp852);
    edit.terrain = trimSpaces(editFieldAt(toolkit, layout::Terrain, edit.terrain.text()).bytes());

    for (int day = 1; day <= Days; ++day) editDay(toolkit, edit, day);
    for (int day = 1; day <= Days; ++day) editMaxima(toolkit, edit, day, statusLine);

    closeWindowAt(toolkit, UpperScreenWindow);
    return edit;
}

void applyBasicDataEdit(Competition& competition, const BasicDataEdit& edit) {
    competition.terrain = edit.terrain;
    competition.dayNames = edit.dayNames;
    competition.dayVetel = edit.dayVetel;
    competition.dayMaxima = edit.dayMaxima;
}

}  // namespace zk
