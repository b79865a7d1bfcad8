// Code of the results layer that calls a screen: built against zk_results
// alone (the target zk_results_screen_probe, never built by default), it
// must not link, since the results layer links no screen.

#include "results/ranking_lines.h"
#include "screens/screens.h"

int main() {
    zk::Competition competition;
    zk::updateOverallRanking(competition);
    // Kept through the volatile pointer, so the screen's symbol is needed.
    void (*volatile screen)(zk::ScreenContext&) = &zk::showOverallRanking;
    return screen == nullptr ? 1 : 0;
}
