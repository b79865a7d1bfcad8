#include "shell/console/menu_labels.h"

#include <string>

namespace zk {

Cp852View summaryRowLabel() { return "    ö s s z e s í t é s   "_cp852; }

DayMenuLabels dayMenuLabels(const Competition& competition) {
    DayMenuLabels labels;
    for (int d = 1; d <= Days; ++d) {
        labels[d] = Cp852Text::fromBytes(" " + std::to_string(d) + ". ") + competition.dayNames[d];
    }
    labels[5] = "    a l a p a d a t o k   "_cp852;
    labels[6] = "    c s a p a t o k       "_cp852;
    labels[7] = summaryRowLabel();
    return labels;
}

TeamMenuLabels teamMenuLabels(const Competition& competition) {
    TeamMenuLabels labels;
    for (int i = 1; i <= competition.teamCount; ++i) labels[i] = competition.teams[i].teamName.text();
    labels[competition.teamCount + 1] = summaryRowLabel();
    return labels;
}

}  // namespace zk
