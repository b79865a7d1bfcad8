#pragma once
// The team day sheet's layout in its window (FullScreenWindow): the result
// panels' fields (the own values, in column 2; the Vétel value and the two
// flags in column 30 beside the times) and the columns beside the panels
// (bests, points, maxima, the day total and the place). The viewer's day
// sheet and the entry program's day form place them from this one table.

#include "screens/field_place.h"
#include "results/number_fields.h"

namespace zk::day_sheet_layout {

inline constexpr int TimeWidth = 8;
inline constexpr int CountWidth = static_cast<int>(fields::DaySheetNumber);
inline constexpr int VetelWidth = 3;
inline constexpr int FrameGameWidth = 6;
inline constexpr int FlagWidth = 1;

// The labels' trailing blanks line the value areas up on column 13 (the
// frame game's on 15, the Vétel count's on 40 and the two flags' on 42).
inline constexpr FieldPlace Start{2, 2, "Rajtidő:  "_cp852, TimeWidth};
inline constexpr FieldPlace Finish{2, 3, "Célidő:   "_cp852, TimeWidth};
inline constexpr FieldPlace Wait{2, 4, "Várakozás:"_cp852, TimeWidth};
inline constexpr FieldPlace RunTime{2, 7, "Menetidő: "_cp852, TimeWidth};
inline constexpr FieldPlace RunSeconds{2, 9, "Menet:    "_cp852, CountWidth};
inline constexpr FieldPlace Capture{2, 11, "Pontfogás:"_cp852, CountWidth};
inline constexpr FieldPlace Tasks{2, 13, "Feladatok:"_cp852, CountWidth};
inline constexpr FieldPlace Test{2, 15, "Teszt:    "_cp852, CountWidth};
inline constexpr FieldPlace FrameGame{2, 19, "Keretjáték: "_cp852, FrameGameWidth};
inline constexpr FieldPlace Vetel{30, 2, "Vétel:   "_cp852, VetelWidth};
inline constexpr FieldPlace Completed{30, 3, "Teljesítés:"_cp852, FlagWidth};
inline constexpr FieldPlace Disqualified{30, 4, "Disco:     "_cp852, FlagWidth};

// The finish time is the time at the last captured point: the hint stands
// beside its field while the field is drawn.
inline constexpr int FinishHintColumn = 22;
inline constexpr Cp852View FinishHint = "(utolsó fogott ponton)"_cp852;

// The columns beside the panels, under their heading.
inline constexpr int HeadingColumn = 13;
inline constexpr int HeadingRow = 6;
inline constexpr Cp852View Heading = "Saját:   Legjobb: Pont:    Max:"_cp852;
inline constexpr int BestColumn = 21;
inline constexpr int BestWidth = static_cast<int>(fields::DaySheetNumber);
inline constexpr int PointsColumn = 30;
inline constexpr int PointsWidth = static_cast<int>(fields::Points);
// " (" + maximum + ")" starts at MaximumEnd - the maximum's length: ")" on
// column 43.
inline constexpr int MaximumEnd = 41;

// The day total: its label, its points in the points column, "(100)", and
// the place between them.
inline constexpr int TotalRow = 17;
inline constexpr int TotalLabelColumn = 2;
inline constexpr int OutOfColumn = 39;
inline constexpr int PlaceColumn = 16;
// What the place text may take up, to the blank before "(100)".
inline constexpr int PlaceWidth = OutOfColumn - 1 - PlaceColumn;

}  // namespace zk::day_sheet_layout
