#include "screens/day_panels.h"

#include <string>
#include <string_view>

#include "screens/day_sheet_layout.h"
#include "screens/error_beep.h"
#include "results/number_fields.h"

namespace zk {

namespace {

namespace layout = day_sheet_layout;

void soundBeeps(Toolkit& tk, int beeps) {
    for (int i = 0; i < beeps; ++i) errorBeep(tk.console());
}

void showChecked(Toolkit& tk, const FieldPlace& place, const CheckedField& field) {
    showFieldAt(tk, place, field.shown);
    soundBeeps(tk, field.beeps);
}

// A count drawn left-aligned as stored, its check's beeps, and the count
// drawn again right-aligned, where it stays.
void showCount(Toolkit& tk, const FieldPlace& place, const CountField& field) {
    showChecked(tk, place, field.first);
    showFieldAt(tk, place, field.last);
}

}  // namespace

void showTimesPanel(Toolkit& tk, const DayEntryValues& v) {
    showChecked(tk, layout::Start, v.start);
    // The hint stands beside the finish time only while the field is drawn.
    const int hintRow = layout::Finish.y;
    tk.writeAt(layout::FinishHintColumn, hintRow, layout::FinishHint, ColourScheme::Plain);
    showFieldAt(tk, layout::Finish, v.finish.shown);
    tk.writeAt(layout::FinishHintColumn, hintRow, Cp852Text::fromBytes(std::string(layout::FinishHint.size(), ' ')),
               ColourScheme::Plain);
    soundBeeps(tk, v.finish.beeps);
    showChecked(tk, layout::Wait, v.wait);
    showFieldAt(tk, layout::RunTime, v.runTime);
}

void showVetelPanel(Toolkit& tk, const DayEntryValues& v) {
    showCount(tk, layout::Vetel, v.vetel);
    showFlagAt(tk, layout::Completed, v.completed);
    showFlagAt(tk, layout::Disqualified, v.disqualified);
}

void showRunSecondsPanel(Toolkit& tk, const DayEntryValues& v) { showFieldAt(tk, layout::RunSeconds, v.runSeconds); }

void showCapturePanel(Toolkit& tk, const DayEntryValues& v) { showCount(tk, layout::Capture, v.capture); }

void showTasksPanel(Toolkit& tk, const DayEntryValues& v) { showCount(tk, layout::Tasks, v.tasks); }

void showTestPanel(Toolkit& tk, const DayEntryValues& v) { showCount(tk, layout::Test, v.test); }

void showFrameGamePanel(Toolkit& tk, const FrameGameValues& v) { showCount(tk, layout::FrameGame, v.result); }

}  // namespace zk
