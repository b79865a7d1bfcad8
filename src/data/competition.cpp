#include "data/competition.h"

namespace zk {

Cp852View summaryRowLabel() { return "    ö s s z e s í t é s   "_cp852; }

void setInitialDayMenu(Competition& c) {
    c.dayMenu[1] = " 1. nap                   "_cp852;
    c.dayMenu[2] = " 2. nap                   "_cp852;
    c.dayMenu[3] = " 3. nap                   "_cp852;
    c.dayMenu[4] = " 4. nap                   "_cp852;
    c.dayMenu[5] = "    a l a p a d a t o k   "_cp852;
    c.dayMenu[6] = "    c s a p a t o k       "_cp852;
    c.dayMenu[7] = summaryRowLabel();
}

Competition::Competition() {
    for (auto& team : teams) initTeamRecord(team);
    frameGameMax = Real6::fromLongDouble(100.0L);
    setInitialDayMenu(*this);
    teamMenu[1] = summaryRowLabel();
}

}  // namespace zk
