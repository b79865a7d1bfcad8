#pragma once
// Where each field lies in a 511-byte record, the capacities of its texts,
// and the ranges that record 0's maxima and the counts are held to. The
// record codec, the loader and the data file tool all read them from here.

#include <cstddef>
#include <cstdint>

#include "data/records.h"

namespace zk::layout {

// Offsets in a record (record 0 has the same shape).
inline constexpr std::size_t TeamNameAt = 0;
inline constexpr std::size_t PersonsAt = 21;
inline constexpr std::size_t PersonStride = 31;
inline constexpr std::size_t DaysAt = 176;
inline constexpr std::size_t DayStride = 50;
inline constexpr std::size_t ScoresAt = 376;
inline constexpr std::size_t ScoreStride = 30;
inline constexpr std::size_t FrameGameResultAt = 496;
inline constexpr std::size_t FrameGamePointsAt = 498;
inline constexpr std::size_t TotalPointsAt = 504;
inline constexpr std::size_t OverallPlaceAt = 510;

// persons[k], days[d] and scores[d], counting from 1.
constexpr std::size_t personAt(int k) { return PersonsAt + PersonStride * static_cast<std::size_t>(k - 1); }
constexpr std::size_t dayAt(int d) { return DaysAt + DayStride * static_cast<std::size_t>(d - 1); }
constexpr std::size_t scoreAt(int d) { return ScoresAt + ScoreStride * static_cast<std::size_t>(d - 1); }

// Offsets in a day entry.
inline constexpr std::size_t StartTimeAt = 0;
inline constexpr std::size_t FinishTimeAt = 9;
inline constexpr std::size_t WaitTimeAt = 18;
inline constexpr std::size_t RunTimeAt = 27;
inline constexpr std::size_t RunSecondsAt = 36;
inline constexpr std::size_t TasksResultAt = 40;
inline constexpr std::size_t TestResultAt = 42;
inline constexpr std::size_t CaptureResultAt = 44;
inline constexpr std::size_t VetelAt = 46;
inline constexpr std::size_t DayPlaceAt = 47;
inline constexpr std::size_t CompletedAt = 48;
inline constexpr std::size_t DisqualifiedAt = 49;

// Offsets in a day score: five Real6 values.
inline constexpr std::size_t TimePointsAt = 0;
inline constexpr std::size_t TasksPointsAt = 6;
inline constexpr std::size_t TestPointsAt = 12;
inline constexpr std::size_t CapturePointsAt = 18;
inline constexpr std::size_t DayPointsAt = 24;

// Text capacities: one length byte and this many characters.
inline constexpr std::size_t TeamNameCapacity = decltype(TeamRecord::teamName)::capacity;
inline constexpr std::size_t PersonCapacity = decltype(TeamRecord::persons)::value_type::capacity;
inline constexpr std::size_t TimeCapacity = TimeText::capacity;

// A word field (a count) holds 0..65535; the time maximum's field holds
// 0..16777215. Record 0's maxima are held to these ranges when read.
inline constexpr std::int32_t LargestCount = 65535;
inline constexpr std::int32_t LargestTimeMaximum = 16777215;

static_assert(TeamNameAt + 1 + TeamNameCapacity == PersonsAt);
static_assert(PersonStride == 1 + PersonCapacity);
static_assert(personAt(PersonSlots + 1) == DaysAt);
static_assert(FinishTimeAt - StartTimeAt == 1 + TimeCapacity && RunSecondsAt - RunTimeAt == 1 + TimeCapacity);
static_assert(DisqualifiedAt + 1 == DayStride);
static_assert(dayAt(Days + 1) == ScoresAt);
static_assert(DayPointsAt + 6 == ScoreStride);
static_assert(scoreAt(Days + 1) == FrameGameResultAt);
static_assert(OverallPlaceAt + 1 == RecordSize);

}  // namespace zk::layout
