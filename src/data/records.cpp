#include "data/records.h"

namespace zk {

void initTeamRecord(TeamRecord& record) {
    static const TeamRecord fresh = freshTeamRecord();
    record = fresh;
}

TeamRecord freshTeamRecord() {
    TeamRecord r;
    for (int k = 1; k <= PersonSlots; ++k) r.persons[k] = "-";
    for (int d = 1; d <= Days; ++d) {
        DayEntry& e = r.days[d];
        e = DayEntry{};
        e.startTime = "00:00:00";
        e.finishTime = "00:00:00";
        e.waitTime = "00:00:00";
        e.runTime = "00:00:00";
        r.scores[d] = DayScore{};
    }
    return r;
}

}  // namespace zk
