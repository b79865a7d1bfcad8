#include "scoring/score_competition.h"

#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"

namespace zk {

void scoreCompetition(Competition& competition) {
    for (int d = 1; d <= Days; ++d) computeDay(competition, d);
    computeTotals(competition);
}

}  // namespace zk
