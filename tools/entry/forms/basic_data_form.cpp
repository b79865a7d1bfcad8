// The basic data form: the basic data screen's two windows at once, every
// value editable. The upper window holds the terrain, each day's name and
// Vétel value as the viewer's screen places them, and below them the
// competition's title; the lower one holds the four days' maxima side by
// side (the viewer shows one day's at a time), each day's column under its
// number. A save is refused while a day's maxima do not add up to 100.

#include <array>
#include <string>

#include "entry/derived_fields.h"
#include "entry/forms/entry_screens.h"
#include "entry/forms/form_values.h"
#include "extended/extended.h"
#include "screens/basic_data_layout.h"
#include "screens/screen_windows.h"

namespace zk::entry {

namespace {

namespace layout = basic_data_layout;
using layout::Dimension;

// The competition's title: below the days in the upper window, a field the
// viewer does not show.
constexpr FieldPlace TitleField{2, 9, "Cím:     "_cp852, 20};
constexpr std::int32_t LargestCount = 65535;

// The lower window's rows as they stand in the upper window, whose origin
// the whole form is placed from.
constexpr int LowerRows = LowerScreenWindow.y1 - UpperScreenWindow.y1;
// The four days' maxima side by side on the viewer's rows, each day's value
// under the "." of its heading; day 1's fields carry the labels.
constexpr int DayHeadingsColumn = 20;
constexpr int DayHeadingsRow = 3;
constexpr Cp852View DayHeadings = "1.nap 2.nap 3.nap 4.nap"_cp852;
constexpr int DayColumnStep = 6;
constexpr int maximumColumn(int day) { return DayHeadingsColumn + 1 + (day - 1) * DayColumnStep; }

// A label without the blanks after it and its colon: "Pontfogás".
Cp852View trimmedLabel(Cp852View label) {
    std::size_t end = label.size();
    while (end > 0 && (label.bytes()[end - 1] == ' ' || label.bytes()[end - 1] == ':')) --end;
    return label.substr(0, end);
}

// Where the unnamed day's "-" stands in the file.
constexpr Cp852View UnnamedDayText = "-"_cp852;

struct Maxima {
    std::array<std::int32_t, 4> values{};  // in the order of layout::Weights
};

Real6& maximumField(CompetitionRecord& record, int day, Dimension dimension) {
    DayScore& s = record.scores[static_cast<std::size_t>(day)];
    switch (dimension) {
        case Dimension::Time: return s.timePoints;
        case Dimension::Capture: return s.capturePoints;
        case Dimension::Tasks: return s.tasksPoints;
        case Dimension::Test: return s.testPoints;
    }
    return s.testPoints;
}

// Each day's maxima as the viewer reads them from a document.
std::array<Maxima, Days + 1> maximaOf(const DataDocument& document) {
    const auto view = viewerCompetition(document);
    std::array<Maxima, Days + 1> maxima{};
    for (int d = 1; d <= Days; ++d) {
        const DayMaxima& m = view.competition->dayMaxima[static_cast<std::size_t>(d)];
        for (std::size_t k = 0; k < layout::Weights.size(); ++k) {
            maxima[static_cast<std::size_t>(d)].values[k] = layout::weightOf(m, layout::Weights[k].dimension);
        }
    }
    return maxima;
}

}  // namespace

void runBasicDataForm(EntryContext& context, const KeptValues* kept) {
    Toolkit& tk = context.toolkit;
    CompetitionRecord work = context.store.document().record0();
    std::array<Maxima, Days + 1> maxima = maximaOf(context.store.document());

    Form form;
    {
        CountedString<30>& terrain = work.persons[TerrainSlot];
        FormField f = formFieldAt(layout::Terrain, Cp852Text(terrain.text()));
        f.current = [&terrain] { return Cp852Text(terrain.text()); };
        f.accept = [&terrain](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
            auto accepted = acceptText(console, text, false);
            if (accepted) terrain = Cp852View(*accepted);
            return accepted;
        };
        form.fields.push_back(f);
    }
    for (int d = 1; d <= Days; ++d) {
        const auto index = static_cast<std::size_t>(d);
        CountedString<30>& name = work.persons[index];
        FormField n{layout::DayNameColumn, layout::dayRow(d), layout::dayNameLabel(d), layout::DayNameWidth, false,
                    Cp852Text(name.text().substr(0, layout::DayNameWidth)), {}, {}, {}};
        n.current = [&name] { return Cp852Text(name.text().substr(0, layout::DayNameWidth)); };
        n.accept = [&name](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
            auto accepted = acceptText(console, text, false);
            if (accepted) name = accepted->empty() ? UnnamedDayText : Cp852View(*accepted);
            return accepted;
        };
        form.fields.push_back(n);
        std::uint8_t& vetel = work.days[index].vetel;
        FormField v = formFieldAt(layout::vetel(d), countText(vetel, layout::NumberWidth));
        v.current = [&vetel] { return countText(vetel, layout::NumberWidth); };
        v.name = "Vétel ("_cp852 + Cp852Text::fromBytes(std::to_string(d)) + ". nap):"_cp852;
        v.accept = [&vetel](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
            auto accepted = acceptVetel(console, text);
            if (accepted) vetel = static_cast<std::uint8_t>(countOf(*accepted));
            return accepted;
        };
        form.fields.push_back(v);
    }
    {
        CountedString<20>& title = work.teamName;
        FormField f = formFieldAt(TitleField, Cp852Text(title.text()));
        f.current = [&title] { return Cp852Text(title.text()); };
        f.accept = [&title](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
            auto accepted = acceptText(console, text, false);
            if (accepted) title = Cp852View(*accepted);
            return accepted;
        };
        form.fields.push_back(f);
    }
    for (int d = 1; d <= Days; ++d) {
        for (std::size_t k = 0; k < layout::Weights.size(); ++k) {
            const layout::WeightField& weight = layout::Weights[k];
            std::int32_t& value = maxima[static_cast<std::size_t>(d)].values[k];
            const Cp852View label = d == 1 ? weight.label : Cp852View();
            const int x = maximumColumn(d) - static_cast<int>(label.size()) - 1;
            FormField f = formFieldAt(FieldPlace{x, LowerRows + weight.row, label, layout::NumberWidth},
                                      countText(value, layout::NumberWidth));
            f.current = [&value] { return countText(value, layout::NumberWidth); };
            f.name = Cp852Text(trimmedLabel(weight.label)) + " ("_cp852 + Cp852Text::fromBytes(std::to_string(d)) +
                     ". nap):"_cp852;
            const Dimension dimension = weight.dimension;
            f.accept = [&value, &work, d, dimension](Console& console,
                                                    const Cp852Text& text) -> std::optional<Cp852Text> {
                auto accepted = acceptCount(console, text, LargestCount);
                if (accepted) {
                    value = countOf(*accepted);
                    maximumField(work, d, dimension) = Real6::fromExtended(Extended(value));
                }
                return accepted;
            };
            form.fields.push_back(f);
        }
    }

    form.drawRest = [&] {
        tk.writeAt(layout::HeadingColumn, LowerRows + layout::HeadingRow, layout::Heading, ColourScheme::Plain);
        tk.writeAt(DayHeadingsColumn, LowerRows + DayHeadingsRow, DayHeadings, ColourScheme::Plain);
    };
    form.keysLine = formStatusRow(context.store.readOnly(), context.store.otherStationsSinceRead());
    form.readOnly = context.store.readOnly();
    // Another station's save: the basic data as it left them.
    form.othersSaved = [&]() -> std::optional<std::vector<Cp852Text>> {
        std::optional<DataDocument> now = context.store.savedByOthers();
        form.keysLine = formStatusRow(form.readOnly, context.store.otherStationsSinceRead());
        if (!now) return std::nullopt;
        const CompetitionRecord mine = work;
        const std::array<Maxima, Days + 1> mineMaxima = maxima;
        work = now->record0();
        maxima = maximaOf(*now);
        std::vector<Cp852Text> texts = currentTexts(form);
        work = mine;
        maxima = mineMaxima;
        return texts;
    };
    form.keep = keepingFor(context, Recovery{KeptForm::BasicData, 0, {}, 0, {}});
    form.save = [&]() {
        for (int d = 1; d <= Days; ++d) {
            const auto& v = maxima[static_cast<std::size_t>(d)].values;
            if (std::int64_t{v[0]} + v[1] + v[2] + v[3] != 100) {
                tk.showMessage(StatusRow, layout::SumMessage, form.keysLine, ColourScheme::Alert);
                return SaveAnswer::Failed;
            }
        }
        DataDocument& document = context.store.document();
        const CompetitionRecord before = document.record0();
        document.record0() = work;
        const SaveAnswer answer = saveDocument(context, form.keysLine);
        if (answer == SaveAnswer::Failed) document.record0() = before;
        return answer;
    };

    // Both windows stand open: the upper one's origin is (33, 2), and the
    // lower one's fields are placed from it, LowerRows further down.
    auto openWindows = [&] {
        openWindowAt(tk, LowerScreenWindow, "Maximumok"_cp852);
        openWindowAt(tk, UpperScreenWindow, "Verseny alapadatok"_cp852);
    };
    openWindows();
    form.drawWindows = [&] {
        const Toolkit::AtOnce now(tk);
        openWindows();
    };
    if (kept) form.restore(tk.console(), *kept);
    if (form.run(tk) == FormEnd::Saved) tellSaved(context, savedBasicData());
    closeWindowAt(tk, LowerScreenWindow);
    closeWindowAt(tk, UpperScreenWindow);
    writeStatusRow(tk, context.statusLine, ColourScheme::Plain);
}

}  // namespace zk::entry
