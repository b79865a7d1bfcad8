#include <string>

#include "tui/toolkit.h"

namespace zk {

namespace {

constexpr std::size_t MovingTextCapacity = 255;
constexpr std::size_t RowWindow = 79;  // characters written per step
constexpr int StepWaitMs = 5;

// 80 blanks, the text and one blank, cut to the moving text's capacity: the
// text enters the row from its right edge.
std::string enteringFromTheRight(Cp852View text) {
    std::string s(80, ' ');
    s += text.bytes();
    s += ' ';
    if (s.size() > MovingTextCapacity) s.resize(MovingTextCapacity);
    return s;
}

}  // namespace

int Toolkit::showMessage(int row, Cp852View message, Cp852View statusText, ColourScheme scheme) {
    // One step: characters i to i + 78 of s (1-based) at column 1 of the row.
    auto step = [&](const std::string& s, std::size_t i) {
        console_.gotoXY(1, row);
        console_.write(Cp852View::fromBytes(std::string_view(s).substr(i - 1, RowWindow)));
    };

    // The status text slides out to the left; its trailing blank wipes the
    // character each shorter write leaves behind.
    std::string s(statusText.bytes());
    s += ' ';
    setScheme(ColourScheme::Plain);
    for (std::size_t i = 1; i <= s.size(); ++i) {
        step(s, i);
        console_.wait(StepWaitMs);
    }

    // The message slides through and stands still mid-way until a key comes.
    int key = 0;
    s = enteringFromTheRight(message);
    setScheme(scheme);
    const std::size_t middle = s.size() / 2;
    for (std::size_t i = 1; i <= s.size(); ++i) {
        step(s, i);
        if (i == middle) key = console_.readKey();
        console_.wait(StepWaitMs);
    }

    // The status text comes back and stops with its last character on
    // column 79.
    s = enteringFromTheRight(statusText);
    setScheme(ColourScheme::Plain);
    for (std::size_t i = 1; i + RowWindow <= s.size(); ++i) {
        step(s, i);
        console_.wait(StepWaitMs);
    }
    return key;
}

}  // namespace zk
