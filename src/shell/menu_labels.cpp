#include "shell/menu_labels.h"

#include "tui/cp852.h"

namespace zk {

const std::string& summaryRowLabel() {
    static const std::string label = cp852::fromUtf8("    ö s s z e s í t é s   ");
    return label;
}

DayMenuLabels dayMenuLabels(const Competition& competition) {
    DayMenuLabels labels;
    for (int d = 1; d <= Days; ++d) labels[d] = " " + std::to_string(d) + ". " + competition.dayNames[d];
    labels[5] = "    a l a p a d a t o k   ";
    labels[6] = "    c s a p a t o k       ";
    labels[7] = summaryRowLabel();
    return labels;
}

TeamMenuLabels teamMenuLabels(const Competition& competition) {
    TeamMenuLabels labels;
    for (int i = 1; i <= competition.teamCount; ++i) labels[i] = competition.teams[i].teamName.str();
    labels[competition.teamCount + 1] = summaryRowLabel();
    return labels;
}

}  // namespace zk
