#include "entry/record_fields.h"

#include <vector>

#include "data/record_layout.h"

namespace zk::entry {
namespace {

using namespace layout;

std::vector<RecordField> makeFields() {
    constexpr std::size_t TimeWidth = 1 + TimeCapacity;
    std::vector<RecordField> f;
    f.push_back({TeamNameAt, 1 + TeamNameCapacity, FieldKind::Text, 0, "teamName", false});
    static const char* const persons[] = {"", "persons[1]", "persons[2]", "persons[3]", "persons[4]", "persons[5]"};
    for (int k = 1; k <= PersonSlots; ++k) f.push_back({personAt(k), 1 + PersonCapacity, FieldKind::Text, 0, persons[k], false});
    for (int d = 1; d <= Days; ++d) {
        const std::size_t at = dayAt(d);
        f.push_back({at + StartTimeAt, TimeWidth, FieldKind::Text, d, "startTime", false});
        f.push_back({at + FinishTimeAt, TimeWidth, FieldKind::Text, d, "finishTime", false});
        f.push_back({at + WaitTimeAt, TimeWidth, FieldKind::Text, d, "waitTime", false});
        f.push_back({at + RunTimeAt, TimeWidth, FieldKind::Text, d, "runTime", true});
        f.push_back({at + RunSecondsAt, 4, FieldKind::Whole, d, "runSeconds", true});
        f.push_back({at + TasksResultAt, 2, FieldKind::Whole, d, "tasksResult", false});
        f.push_back({at + TestResultAt, 2, FieldKind::Whole, d, "testResult", false});
        f.push_back({at + CaptureResultAt, 2, FieldKind::Whole, d, "captureResult", false});
        f.push_back({at + VetelAt, 1, FieldKind::Whole, d, "vetel", false});
        f.push_back({at + DayPlaceAt, 1, FieldKind::Whole, d, "dayPlace", true});
        f.push_back({at + CompletedAt, 1, FieldKind::Whole, d, "completed", false});
        f.push_back({at + DisqualifiedAt, 1, FieldKind::Whole, d, "disqualified", false});
    }
    for (int d = 1; d <= Days; ++d) {
        const std::size_t at = scoreAt(d);
        f.push_back({at + TimePointsAt, 6, FieldKind::Real6, d, "scores.timePoints", true});
        f.push_back({at + TasksPointsAt, 6, FieldKind::Real6, d, "scores.tasksPoints", true});
        f.push_back({at + TestPointsAt, 6, FieldKind::Real6, d, "scores.testPoints", true});
        f.push_back({at + CapturePointsAt, 6, FieldKind::Real6, d, "scores.capturePoints", true});
        f.push_back({at + DayPointsAt, 6, FieldKind::Real6, d, "scores.dayPoints", true});
    }
    f.push_back({FrameGameResultAt, 2, FieldKind::Whole, 0, "frameGameResult", false});
    f.push_back({FrameGamePointsAt, 6, FieldKind::Real6, 0, "frameGamePoints", true});
    f.push_back({TotalPointsAt, 6, FieldKind::Real6, 0, "totalPoints", true});
    f.push_back({OverallPlaceAt, 1, FieldKind::Whole, 0, "overallPlace", true});
    return f;
}

}  // namespace

std::span<const RecordField> recordFields() {
    static const std::vector<RecordField> fields = makeFields();
    return fields;
}

std::string fieldLabel(const RecordField& field) {
    if (field.day == 0) return field.name;
    return "day " + std::to_string(field.day) + " " + field.name;
}

}  // namespace zk::entry
