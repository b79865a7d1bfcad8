// The team's day form: the day sheet's layout with the raw results
// editable. The start, finish and waiting times, the Vétel count and the
// two flags on rows 2 to 4, the counts of the dimensions the day shows on
// rows 11, 13 and 15, on day 4 the frame game on row 19. Whenever a field
// is left with a new value, the competition as it would be saved is
// brought up to date in memory: the competition made of the document when
// the form opened, its derived values computed as a save stores them, takes
// the form's values for the team, whose running times are derived again,
// and everything that depends on every team is computed again; then the day
// sheet's own step (computeDaySheet) gives the running time, the bests,
// points, maxima, the day total and the place, drawn by the sheet's own
// drawing.

#include <string>

#include "data/record_layout.h"
#include "entry/derived_fields.h"
#include "entry/forms/entry_screens.h"
#include "entry/forms/form_values.h"
#include "screens/day_panels.h"
#include "results/day_sheet_values.h"
#include "screens/screen_windows.h"
#include "tui/field_edit.h"

namespace zk::entry {

namespace {

constexpr int TimeWidth = 8;
constexpr int CountWidth = 8;
constexpr int VetelWidth = 3;
constexpr int FrameGameWidth = 6;
constexpr std::int32_t LargestCount = 65535;

struct DayFormState {
    EntryContext& context;
    int team;
    int day;
    TeamRecord work;
    // The document's competition, brought up to date with work at each
    // change.
    EditedTeam edited;
};

// The sheet of the team's day with the form's values, as a save would
// leave the competition.
DaySheet sheetOf(DayFormState& s) {
    return computeDaySheet(s.edited.update(s.work), s.edited.position(), s.day);
}

void drawDerived(Toolkit& tk, DayFormState& s) {
    const DaySheet sheet = sheetOf(s);
    tk.writeAt(13, 6, "Saját:   Legjobb: Pont:    Max:"_cp852, ColourScheme::Plain);
    tk.showField(2, 7, "Menetidő: "_cp852, TimeWidth, sheet.entry.runTime);
    if (sheet.values.time.shown) tk.showField(2, 9, "Menet:    "_cp852, CountWidth, sheet.entry.runSeconds);
    // A shorter place text than the last one leaves nothing of it.
    tk.writeAt(16, 17, Cp852Text::fromBytes(std::string(22, ' ')), ColourScheme::Plain);
    drawDaySheetValues(tk, sheet.values);
    if (sheet.hasFrameGame) drawFrameGameValues(tk, sheet.frameGame);
}

FormField timeField(int y, Cp852View label, TimeText& value) {
    FormField f{2, y, Cp852Text(label), TimeWidth, false, Cp852Text(value.text()), {}};
    f.accept = [&value](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
        auto shown = acceptTime(console, text);
        if (shown) value = Cp852View::fromBytes(trimmed(*shown));
        return shown;
    };
    return f;
}

FormField countField(int y, Cp852View label, int width, std::uint16_t& value) {
    FormField f{2, y, Cp852Text(label), width, false, countText(value, width), {}};
    f.accept = [&value](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
        auto shown = acceptCount(console, text, LargestCount);
        if (shown) value = static_cast<std::uint16_t>(countOf(*shown));
        return shown;
    };
    return f;
}

FormField flagField(int y, Cp852View label, std::uint8_t& value) {
    FormField f{30, y, Cp852Text(label), 1, true, Cp852Text(flagSign(value != 0)), {}};
    f.accept = [&value](Console&, const Cp852Text& text) -> std::optional<Cp852Text> {
        value = text == "+"_cp852 ? 1 : 0;
        return text;
    };
    return f;
}

}  // namespace

void runDayForm(EntryContext& context, int team, int day) {
    Toolkit& tk = context.toolkit;
    DayFormState s{context, team, day, context.store.document().team(team), EditedTeam(context.store.document(), team)};
    DayEntry& entry = s.work.days[static_cast<std::size_t>(day)];
    const ShownDimensions shown = shownOn(s.edited.competition().dayMaxima[day]);

    Form form;
    form.fields.push_back(timeField(2, "Rajtidő:  "_cp852, entry.startTime));
    form.fields.push_back(timeField(3, "Célidő:   "_cp852, entry.finishTime));
    form.fields.push_back(timeField(4, "Várakozás:"_cp852, entry.waitTime));
    {
        FormField f{30, 2, "Vétel:   "_cp852, VetelWidth, false, countText(entry.vetel, VetelWidth), {}};
        f.accept = [&entry](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
            auto accepted = acceptVetel(console, text);
            if (accepted) entry.vetel = static_cast<std::uint8_t>(countOf(*accepted));
            return accepted;
        };
        form.fields.push_back(f);
    }
    form.fields.push_back(flagField(3, "Teljesítés:"_cp852, entry.completed));
    form.fields.push_back(flagField(4, "Disco:     "_cp852, entry.disqualified));
    if (shown.capture) form.fields.push_back(countField(11, "Pontfogás:"_cp852, CountWidth, entry.captureResult));
    if (shown.tasks) form.fields.push_back(countField(13, "Feladatok:"_cp852, CountWidth, entry.tasksResult));
    if (shown.test) form.fields.push_back(countField(15, "Teszt:    "_cp852, CountWidth, entry.testResult));
    if (day == Days) {
        form.fields.push_back(countField(19, "Keretjáték: "_cp852, FrameGameWidth, s.work.frameGameResult));
    }
    form.drawRest = [&] { drawDerived(tk, s); };
    form.keysLine = Cp852Text(formKeysLine());
    form.readOnly = context.store.readOnly();
    form.save = [&]() {
        DataDocument& document = context.store.document();
        const TeamRecord before = document.team(team);
        document.team(team) = s.work;
        const SaveAnswer answer = saveDocument(context, form.keysLine);
        if (answer == SaveAnswer::Failed) document.team(team) = before;
        return answer;
    };

    openWindowAt(tk, FullScreenWindow,
                 s.work.teamName.text() + Cp852Text::fromBytes(" (" + std::to_string(day) + ". nap)"));
    form.run(tk);
    closeWindowAt(tk, FullScreenWindow);
    writeStatusRow(tk, context.statusLine, ColourScheme::Plain);
}

}  // namespace zk::entry
