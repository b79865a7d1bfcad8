#pragma once
// Keys for whole-program runs on the headless console, chosen at each key
// read from what the screen shows: the screens recognised by texts of their
// own, the closing sequence that ends any run, and a tour through every
// screen with edits on the roster and the basic data.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace zk::test {

// The closing box alone on a cleared screen (status line and main window
// gone).
bool closingBoxUp(const HeadlessConsole& con);
// The basic data screen's window of one day's weights (maxima).
bool weightsWindowUp(const HeadlessConsole& con);
bool blankScreen(const HeadlessConsole& con);
// "day sheet", "day ranking", "overall ranking", "team summary", "roster",
// "basic data", "basic data weights", or empty for none of them.
std::string screenAt(const HeadlessConsole& con);

// Pushes the next keys of the sequence that ends any run through the closing
// box: Escape everywhere, except in a day's weights window, which cannot be
// left before its maxima add up to 100: there the time field gets 100 and the
// others 0, typed over all three positions from Home. Returns the number of
// key codes pushed.
int pushClosingKeys(HeadlessConsole& con);

// A session through every screen: day 1's sheet and ranking, day 4's sheet,
// the basic data (terrain and one day name retyped, every day's weights set
// to 100, 0, 0, 0), team 1's roster (name and captain retyped), team 1's
// overall sheet, the overall ranking, then out through the closing box.
// Call step() before every key read (HeadlessConsole::beforeKeyRead), with
// the toolkit the program runs on.
class Tour {
public:
    void step(HeadlessConsole& con, const Toolkit& toolkit);
    const std::set<std::string>& screensSeen() const { return screensSeen_; }
    int keysPushed() const { return keysPushed_; }
    // Fields given a new text: 4 in a whole tour with teams.
    int fieldsRetyped() const { return fieldsRetyped_; }

private:
    std::size_t nextMenuStep_ = 0;
    std::set<std::string> screensSeen_;
    int keysPushed_ = 0;
    int fieldsRetyped_ = 0;
};

}  // namespace zk::test
