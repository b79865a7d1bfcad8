// Code of the results layer that calls the toolkit: built against zk_results
// alone (the target zk_results_toolkit_probe, never built by default), it
// must not link, since the results layer links no toolkit.

#include "results/ranking_lines.h"
#include "tui/toolkit.h"

int main(int argc, char**) {
    zk::Competition competition;
    zk::updateOverallRanking(competition);
    return zk::schemeAttribute(argc > 1 ? zk::ColourScheme::Heading : zk::ColourScheme::Plain);
}
