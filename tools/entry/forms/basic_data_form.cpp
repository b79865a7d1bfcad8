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
#include "screens/screen_windows.h"

namespace zk::entry {

namespace {

constexpr int TerrainWidth = 30;
constexpr int TitleWidth = 20;
constexpr int DayNameWidth = 22;
constexpr int NumberWidth = 3;
constexpr std::int32_t LargestCount = 65535;

// Where the unnamed day's "-" stands in the file.
constexpr Cp852View UnnamedDayText = "-"_cp852;

struct Maxima {
    std::array<std::int32_t, 4> values{};  // time, capture, tasks, test
};

Real6& maximumField(CompetitionRecord& record, int day, int dimension) {
    DayScore& s = record.scores[static_cast<std::size_t>(day)];
    switch (dimension) {
        case 0: return s.timePoints;
        case 1: return s.capturePoints;
        case 2: return s.tasksPoints;
        default: return s.testPoints;
    }
}

constexpr std::array<Cp852View, 4> dimensionLabels{
    "Menetteljesítmény:"_cp852, "Pontfogás:        "_cp852, "Feladatok:        "_cp852, "Teszt:            "_cp852};

}  // namespace

void runBasicDataForm(EntryContext& context) {
    Toolkit& tk = context.toolkit;
    CompetitionRecord work = context.store.document().record0();
    const auto view = viewerCompetition(context.store.document());
    std::array<Maxima, Days + 1> maxima{};
    for (int d = 1; d <= Days; ++d) {
        const DayMaxima& m = view.competition->dayMaxima[static_cast<std::size_t>(d)];
        maxima[static_cast<std::size_t>(d)].values = {m.timeMax, m.captureMax, m.tasksMax, m.testMax};
    }

    Form form;
    {
        CountedString<30>& terrain = work.persons[TerrainSlot];
        FormField f{2, 2, "Terep:   "_cp852, TerrainWidth, false, Cp852Text(terrain.text()), {}};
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
        FormField n{2, d + 3, Cp852Text::fromBytes(std::to_string(d)) + ". nap:"_cp852, DayNameWidth, false,
                    Cp852Text(name.text().substr(0, DayNameWidth)), {}};
        n.accept = [&name](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
            auto accepted = acceptText(console, text, false);
            if (accepted) name = accepted->empty() ? UnnamedDayText : Cp852View(*accepted);
            return accepted;
        };
        form.fields.push_back(n);
        std::uint8_t& vetel = work.days[index].vetel;
        FormField v{34, d + 3, "Vétel:"_cp852, NumberWidth, false, countText(vetel, NumberWidth), {}};
        v.accept = [&vetel](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
            auto accepted = acceptVetel(console, text);
            if (accepted) vetel = static_cast<std::uint8_t>(countOf(*accepted));
            return accepted;
        };
        form.fields.push_back(v);
    }
    {
        CountedString<20>& title = work.teamName;
        FormField f{2, 9, "Cím:     "_cp852, TitleWidth, false, Cp852Text(title.text()), {}};
        f.accept = [&title](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
            auto accepted = acceptText(console, text, false);
            if (accepted) title = Cp852View(*accepted);
            return accepted;
        };
        form.fields.push_back(f);
    }
    // The lower window's fields stand 12 rows lower on the screen.
    for (int d = 1; d <= Days; ++d) {
        for (int k = 0; k < 4; ++k) {
            std::int32_t& value = maxima[static_cast<std::size_t>(d)].values[static_cast<std::size_t>(k)];
            const int x = d == 1 ? 2 : 20 + (d - 1) * 6;
            FormField f{x, 12 + 4 + k, d == 1 ? Cp852Text(dimensionLabels[static_cast<std::size_t>(k)]) : Cp852Text(),
                        NumberWidth, false, countText(value, NumberWidth), {}};
            f.accept = [&value, &work, d, k](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
                auto accepted = acceptCount(console, text, LargestCount);
                if (accepted) {
                    value = countOf(*accepted);
                    maximumField(work, d, k) = Real6::fromExtended(Extended(value));
                }
                return accepted;
            };
            form.fields.push_back(f);
        }
    }

    form.drawRest = [&] {
        tk.writeAt(9, 14, "Versenydimenziók  súlyozása:"_cp852, ColourScheme::Plain);
        tk.writeAt(20, 15, "1.nap 2.nap 3.nap 4.nap"_cp852, ColourScheme::Plain);
    };
    form.keysLine = Cp852Text(formKeysLine());
    form.readOnly = context.store.readOnly();
    form.save = [&]() {
        for (int d = 1; d <= Days; ++d) {
            const auto& v = maxima[static_cast<std::size_t>(d)].values;
            if (std::int64_t{v[0]} + v[1] + v[2] + v[3] != 100) {
                tk.showMessage(StatusRow, "Az összeg adja ki a 100%-ot!"_cp852, form.keysLine, ColourScheme::Alert);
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
    // lower one's fields are placed from it.
    openWindowAt(tk, LowerScreenWindow, "Maximumok"_cp852);
    openWindowAt(tk, UpperScreenWindow, "Verseny alapadatok"_cp852);
    form.run(tk);
    closeWindowAt(tk, LowerScreenWindow);
    closeWindowAt(tk, UpperScreenWindow);
    writeStatusRow(tk, context.statusLine, ColourScheme::Plain);
}

}  // namespace zk::entry
