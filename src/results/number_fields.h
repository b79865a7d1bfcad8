#pragma once
// The widths of the screens' fields that show numbers. A number whose whole
// part does not fit its field is shown as the field filled with '*'
// (values/number_texts.h), never cut to a shorter number. The data file
// tool reads these widths to list such numbers beforehand.

#include <cstddef>

#include "values/number_texts.h"

namespace zk::fields {

// Every points value: day sheet, rankings, team overall sheet.
inline constexpr std::size_t Points = PointsColumns;
// The day sheet's own running time in seconds and the counts, the bests and
// the best running time as a clock time.
inline constexpr std::size_t DaySheetNumber = 8;
// The digits of a day sheet maximum between " (" and ")": three, so that the
// text stays right of the points' field.
inline constexpr std::size_t DaySheetMaximum = 3;
// The Vétel value in a day ranking's line.
inline constexpr std::size_t RankingVetel = 2;
// A weighted maximum on the team overall sheet: the first 5 columns of its
// points text.
inline constexpr std::size_t SummaryMaximum = 5;
// The basic data screen's Vétel and maxima fields.
inline constexpr std::size_t BasicDataNumber = 3;

}  // namespace zk::fields
