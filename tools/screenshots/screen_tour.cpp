#include "screenshots/screen_tour.h"

#include <cstddef>
#include <stdexcept>

#include "shell/console/program.h"
#include "tui/headless_console.h"

namespace zk::screenshots {

namespace {

// At a key read with no key left: the picture to keep of the screen (none
// when the name is empty), a text the screen must show there, and the keys
// that lead on.
struct TourStep {
    const char* name;
    const char* title;
    const char* mustShow;
    std::vector<int> keys;
};

const std::vector<TourStep>& tourSteps() {
    using namespace key;
    static const std::vector<TourStep> steps{
        {"title", "Zerkam 15: the title box", "Zerkam 15", {' '}},
        {"main-menu", "Zerkam 15: the day menu in the main window", "Versenynap", {Extended, Home, Extended, Down, Enter}},
        {"", "", "Csapat", {'z', Enter}},
        {"day-sheet", "Zerkam 15: a team's sheet of day 2", "(2. nap)", {' '}},
        {"", "", "Csapat", {Extended, End, Enter}},
        {"day-ranking", "Zerkam 15: the ranking of day 2", "2. nap (összesítő)", {' '}},
        {"", "", "Csapat", {Esc}},
        {"", "", "Versenynap", {Extended, End, Enter}},
        {"", "", "Csapat", {'z', Enter}},
        {"team-overall", "Zerkam 15: a team's overall sheet", "(összesítő)", {' '}},
        {"", "", "Csapat", {Extended, End, Enter}},
        {"overall-ranking", "Zerkam 15: the overall ranking", "Főösszesítő", {' '}},
        {"", "", "Csapat", {Esc}},
        {"", "", "Versenynap", {Esc}},
    };
    return steps;
}

// Any key closes the closing box; a run that reads more than this many keys
// after the tour has gone astray.
constexpr int kKeysToEnd = 4;

}  // namespace

std::vector<Shot> takeShots(const std::string& dataDir) {
    HeadlessConsole console;
    std::vector<Shot> shots;
    std::size_t next = 0;
    int keysAfterTour = 0;
    console.beforeKeyRead = [&] {
        if (console.pendingKeys() != 0) return;
        const auto& steps = tourSteps();
        if (next == steps.size()) {
            if (++keysAfterTour > kKeysToEnd) throw std::runtime_error("the program did not end after the tour");
            console.pushKey(' ');
            return;
        }
        const TourStep& step = steps[next++];
        if (console.screenText().find(step.mustShow) == std::string::npos) {
            throw std::runtime_error("step " + std::to_string(next) + " of the tour: the screen does not show \"" +
                                     step.mustShow + "\":\n" + console.screenText());
        }
        if (*step.name != '\0') shots.push_back({step.name, step.title, console.model()});
        for (int code : step.keys) console.pushKey(code);
    };
    const ProgramResult result = runProgram(console, {dataDir});
    if (next != tourSteps().size()) throw std::runtime_error("the program ended before the tour was through");
    if (result.exitCode != 0) throw std::runtime_error("the program ended with " + std::to_string(result.exitCode));
    return shots;
}

}  // namespace zk::screenshots
