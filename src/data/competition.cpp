#include "data/competition.h"

#include "tui/cp852.h"

namespace zk {

Competition::Competition() {
    for (auto& team : teams) initTeamRecord(team);
    frameGameMax = Real6::fromLongDouble(100.0L);
    dayMenu[1] = " 1. nap                   ";
    dayMenu[2] = " 2. nap                   ";
    dayMenu[3] = " 3. nap                   ";
    dayMenu[4] = " 4. nap                   ";
    dayMenu[5] = "    a l a p a d a t o k   ";
    dayMenu[6] = "    c s a p a t o k       ";
    dayMenu[7] = cp852::fromUtf8("    ö s s z e s í t é s   ");
    teamMenu[1] = dayMenu[7];
}

}  // namespace zk
