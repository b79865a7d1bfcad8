#pragma once
// A Console whose screen operations act on one ScreenModel; backends add the
// keyboard, the clock and the tone generator, and present the model.

#include "tui/console.h"
#include "tui/screen_model.h"

namespace zk {

class ModelConsole : public Console {
public:
    void clearScreen() override { model_.clearScreen(); }
    void gotoXY(int column, int row) override { model_.gotoXY(column, row); }
    void setColours(int foreground, int background) override { model_.setColours(foreground, background); }
    void write(Cp852View text) override { model_.write(text); }
    void endLine() override { model_.endLine(); }
    void setOutputRegion(int x1, int y1, int x2, int y2) override { model_.setOutputRegion(x1, y1, x2, y2); }

    const ScreenModel& model() const { return model_; }

protected:
    ScreenModel& mutableModel() { return model_; }

private:
    ScreenModel model_;
};

}  // namespace zk
