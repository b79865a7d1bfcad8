#include "data/competition.h"

#include "text/cp852.h"

namespace zk {

const std::string& summaryRowLabel() {
    static const std::string label = cp852::fromUtf8("    ö s s z e s í t é s   ");
    return label;
}

void setInitialDayMenu(Competition& c) {
    c.dayMenu[1] = " 1. nap                   ";
    c.dayMenu[2] = " 2. nap                   ";
    c.dayMenu[3] = " 3. nap                   ";
    c.dayMenu[4] = " 4. nap                   ";
    c.dayMenu[5] = "    a l a p a d a t o k   ";
    c.dayMenu[6] = "    c s a p a t o k       ";
    c.dayMenu[7] = summaryRowLabel();
}

Competition::Competition() {
    for (auto& team : teams) initTeamRecord(team);
    frameGameMax = Real6::fromLongDouble(100.0L);
    setInitialDayMenu(*this);
    teamMenu[1] = summaryRowLabel();
}

}  // namespace zk
