#pragma once
// The basic data's fields: the terrain, each day's name and Vétel value in
// the upper screen window (UpperScreenWindow), and a day's four maxima in
// the lower one (LowerScreenWindow). The viewer's basic data screen and the
// entry program's basic data form place them from this one table (the form
// shows the four days' maxima side by side, on the rows given here).

#include <array>
#include <cstdint>
#include <string>

#include "data/competition.h"
#include "screens/field_place.h"
#include "results/number_fields.h"

namespace zk::basic_data_layout {

// --- The upper window -------------------------------------------------------

inline constexpr int TerrainWidth = 30;
inline constexpr FieldPlace Terrain{2, 2, "Terep:   "_cp852, TerrainWidth};

// Day d's name on row d + 3, labelled with its number and ". nap:".
inline constexpr int DayNameColumn = 2;
inline constexpr int DayNameWidth = 22;
constexpr int dayRow(int day) { return day + 3; }
inline Cp852Text dayNameLabel(int day) { return Cp852Text::fromBytes(std::to_string(day)) + ". nap:"_cp852; }

// The Vétel value and the maxima: 3 columns each.
inline constexpr int NumberWidth = static_cast<int>(fields::BasicDataNumber);
inline constexpr int VetelColumn = 34;
constexpr FieldPlace vetel(int day) { return {VetelColumn, dayRow(day), "Vétel:"_cp852, NumberWidth}; }

// --- The lower window: a day's maxima ---------------------------------------

inline constexpr int HeadingColumn = 9;
inline constexpr int HeadingRow = 2;
inline constexpr Cp852View Heading = "Versenydimenziók  súlyozása:"_cp852;

enum class Dimension { Time, Capture, Tasks, Test };

struct WeightField {
    int row;
    Cp852View label;
    Dimension dimension;
};

// The viewer's field of a weight starts at column 11, its "%" stands at 33.
inline constexpr int WeightColumn = 11;
inline constexpr int PercentColumn = 33;

// In the order they are offered.
inline constexpr std::array<WeightField, 4> Weights{{
    {4, "Menetteljesítmény:"_cp852, Dimension::Time},
    {5, "Pontfogás:        "_cp852, Dimension::Capture},
    {6, "Feladatok:        "_cp852, Dimension::Tasks},
    {7, "Teszt:            "_cp852, Dimension::Test},
}};

constexpr FieldPlace weightField(const WeightField& field) {
    return {WeightColumn, field.row, field.label, NumberWidth};
}

constexpr std::int32_t weightOf(const DayMaxima& maxima, Dimension dimension) {
    switch (dimension) {
        case Dimension::Time: return maxima.timeMax;
        case Dimension::Capture: return maxima.captureMax;
        case Dimension::Tasks: return maxima.tasksMax;
        case Dimension::Test: return maxima.testMax;
    }
    return 0;
}

// Shown on row 25 while a day's maxima do not add up to 100.
inline constexpr Cp852View SumMessage = "Az összeg adja ki a 100%-ot!"_cp852;

}  // namespace zk::basic_data_layout
