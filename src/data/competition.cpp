#include "data/competition.h"

namespace zk {

void resetDayNames(Competition& c) {
    for (int d = 1; d <= Days; ++d) c.dayNames[d] = UnnamedDay;
}

Competition::Competition() {
    for (auto& team : teams) initTeamRecord(team);
    frameGameMax = Real6::fromExtended(Extended(100));
    resetDayNames(*this);
}

}  // namespace zk
