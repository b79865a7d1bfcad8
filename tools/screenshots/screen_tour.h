#pragma once
// The viewer run on the headless console with scripted keys, through the
// screens worth a picture, keeping each screen as the program shows it while
// it waits for the key that leaves it.

#include <string>
#include <vector>

#include "tui/screen_model.h"

namespace zk::screenshots {

struct Shot {
    std::string name;   // file name without ".svg"
    std::string title;  // what the picture shows (UTF-8)
    ScreenModel screen;
};

// The title box, the day menu, a team's sheet of day 2, the day 2 ranking,
// a team's overall sheet and the overall ranking of the competition in
// dataDir (with its trailing separator), taken from the demo competition's
// menus. Throws std::runtime_error when a screen is not the one expected
// (another competition, or the program changed) or the run does not end.
std::vector<Shot> takeShots(const std::string& dataDir);

}  // namespace zk::screenshots
