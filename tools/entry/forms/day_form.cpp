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
#include "screens/day_sheet_layout.h"
#include "screens/screen_windows.h"
#include "tui/field_edit.h"

namespace zk::entry {

namespace {

namespace layout = day_sheet_layout;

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
    tk.writeAt(layout::HeadingColumn, layout::HeadingRow, layout::Heading, ColourScheme::Plain);
    showFieldAt(tk, layout::RunTime, sheet.entry.runTime);
    if (sheet.values.time.shown) showFieldAt(tk, layout::RunSeconds, sheet.entry.runSeconds);
    // A shorter place text than the last one leaves nothing of it.
    const std::string placeBlanks(static_cast<std::size_t>(layout::PlaceWidth), ' ');
    tk.writeAt(layout::PlaceColumn, layout::TotalRow, Cp852Text::fromBytes(placeBlanks), ColourScheme::Plain);
    drawDaySheetValues(tk, sheet.values);
    if (sheet.hasFrameGame) drawFrameGameValues(tk, sheet.frameGame);
}

FormField timeField(const FieldPlace& place, TimeText& value) {
    FormField f = formFieldAt(place, Cp852Text(value.text()));
    f.current = [&value] { return Cp852Text(value.text()); };
    f.accept = [&value](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
        auto shown = acceptTime(console, text);
        if (shown) value = Cp852View::fromBytes(trimmed(*shown));
        return shown;
    };
    return f;
}

FormField countField(const FieldPlace& place, std::uint16_t& value) {
    FormField f = formFieldAt(place, countText(value, place.width));
    f.current = [&value, width = place.width] { return countText(value, width); };
    f.accept = [&value](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
        auto shown = acceptCount(console, text, LargestCount);
        if (shown) value = static_cast<std::uint16_t>(countOf(*shown));
        return shown;
    };
    return f;
}

FormField flagField(const FieldPlace& place, std::uint8_t& value) {
    FormField f = formFlagAt(place, value != 0);
    f.current = [&value] { return Cp852Text(flagSign(value != 0)); };
    f.accept = [&value](Console&, const Cp852Text& text) -> std::optional<Cp852Text> {
        value = text == "+"_cp852 ? 1 : 0;
        return text;
    };
    return f;
}

}  // namespace

void runDayForm(EntryContext& context, int team, int day, const KeptValues* kept) {
    Toolkit& tk = context.toolkit;
    DayFormState s{context, team, day, context.store.document().team(team), EditedTeam(context.store.document(), team)};
    DayEntry& entry = s.work.days[static_cast<std::size_t>(day)];
    const ShownDimensions shown = shownOn(s.edited.competition().dayMaxima[day]);

    Form form;
    form.fields.push_back(timeField(layout::Start, entry.startTime));
    form.fields.push_back(timeField(layout::Finish, entry.finishTime));
    form.fields.push_back(timeField(layout::Wait, entry.waitTime));
    {
        FormField f = formFieldAt(layout::Vetel, countText(entry.vetel, layout::Vetel.width));
        f.current = [&entry] { return countText(entry.vetel, layout::Vetel.width); };
        f.accept = [&entry](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
            auto accepted = acceptVetel(console, text);
            if (accepted) entry.vetel = static_cast<std::uint8_t>(countOf(*accepted));
            return accepted;
        };
        form.fields.push_back(f);
    }
    form.fields.push_back(flagField(layout::Completed, entry.completed));
    form.fields.push_back(flagField(layout::Disqualified, entry.disqualified));
    if (shown.capture) form.fields.push_back(countField(layout::Capture, entry.captureResult));
    if (shown.tasks) form.fields.push_back(countField(layout::Tasks, entry.tasksResult));
    if (shown.test) form.fields.push_back(countField(layout::Test, entry.testResult));
    if (day == Days) form.fields.push_back(countField(layout::FrameGame, s.work.frameGameResult));
    form.drawRest = [&] { drawDerived(tk, s); };
    form.keysLine = formStatusRow(context.store.readOnly(), context.store.otherStationsSinceRead());
    form.readOnly = context.store.readOnly();
    // Another station's save: the fields as it left the team, and the
    // sheet's derived values against every team as it left them.
    form.othersSaved = [&]() -> std::optional<std::vector<Cp852Text>> {
        std::optional<DataDocument> now = context.store.savedByOthers();
        const int there = now ? context.store.teamInSaved(*now, team) : 0;
        form.keysLine = formStatusRow(form.readOnly, context.store.otherStationsSinceRead(), now && there == 0);
        if (!now || there == 0) return std::nullopt;
        const TeamRecord mine = s.work;
        s.work = now->team(there);
        std::vector<Cp852Text> texts = currentTexts(form);
        s.work = mine;
        s.edited = EditedTeam(*now, there);
        return texts;
    };
    form.keep = keepingFor(context, Recovery{KeptForm::Day, team, Cp852Text(s.work.teamName.text()), day, {}});
    form.save = [&]() {
        DataDocument& document = context.store.document();
        const TeamRecord before = document.team(team);
        document.team(team) = s.work;
        const SaveAnswer answer = saveDocument(context, form.keysLine);
        if (answer == SaveAnswer::Failed) document.team(team) = before;
        return answer;
    };

    const Cp852Text title = s.work.teamName.text() + Cp852Text::fromBytes(" (" + std::to_string(day) + ". nap)");
    openWindowAt(tk, FullScreenWindow, title);
    form.drawWindows = [&] {
        const Toolkit::AtOnce now(tk);
        openWindowAt(tk, FullScreenWindow, title);
    };
    if (kept) form.restore(tk.console(), *kept);
    if (form.run(tk) == FormEnd::Saved) {
        const Cp852View name = s.work.teamName.text();
        tellSaved(context, holdsTeamNamed(context.store.document(), name) ? savedDay(name, day) : savedDeletion(name));
    }
    closeWindowAt(tk, FullScreenWindow);
    writeStatusRow(tk, context.statusLine, ColourScheme::Plain);
}

}  // namespace zk::entry
