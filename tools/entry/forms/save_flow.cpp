// Saving from a form: the store's outcome told on row 25, and what the
// judge can do when the data file changed behind the program's back. The
// competition held in memory is never dropped unasked: reading the file
// again is offered only when a data file stands there (and the question
// says that the unsaved changes go), writing the one in memory whenever
// its place can take a file.

#include <string>

#include "entry/forms/entry_screens.h"
#include "entry/store_messages.h"
#include "screens/day_sheet_layout.h"
#include "text/cp852.h"
#include "tui/keys.h"

namespace zk::entry {

namespace {

// The choice window, in the middle of the screen.
constexpr WindowFrame ChoiceFrame{8, 8, 73, 15};

std::string trimmed(Cp852View label) {
    std::string text = cp852::toUtf8(label);
    while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
    return text;
}

// A field as the forms label it, with its day.
std::string fieldTitle(int day, const std::string& field) {
    using namespace day_sheet_layout;
    std::string name = field;
    if (field == "startTime") name = trimmed(Start.label);
    else if (field == "finishTime") name = trimmed(Finish.label);
    else if (field == "waitTime") name = trimmed(Wait.label);
    else if (field == "tasksResult") name = trimmed(Tasks.label);
    else if (field == "testResult") name = trimmed(Test.label);
    else if (field == "captureResult") name = trimmed(Capture.label);
    else if (field == "frameGameResult") name = trimmed(FrameGame.label);
    else if (field == "vetel") name = trimmed(Vetel.label);
    else if (field == "completed") name = trimmed(Completed.label);
    else if (field == "disqualified") name = trimmed(Disqualified.label);
    else if (field == "teamName") name = "Csapatnév";
    else if (field.rfind("persons[", 0) == 0) name = field.substr(8, 1) + ". tag";
    return day == 0 ? name : std::to_string(day) + ". nap, " + name;
}

std::string valueText(const journal::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "+" : "-";
    if (value.is_null()) return "-";
    return value.dump();
}

std::string whoText(const std::string& station, const std::string& time) {
    if (station.empty()) return "másik gép";
    // "2027-01-03T09:30:00+01:00": the time of day is what the judges read.
    const std::string clock = time.size() >= 19 ? time.substr(11, 8) : time;
    return station + (clock.empty() ? "" : " " + clock);
}

void drawChoice(Toolkit& tk, const std::vector<std::string>& lines) {
    tk.openWindow(ChoiceFrame, "Mindkét helyen módosult"_cp852);
    int row = 2;
    for (const std::string& line : lines) {
        Cp852Text text = cp852::fromUtf8(line);
        text.resize(static_cast<std::size_t>(ChoiceFrame.right - ChoiceFrame.left - 3));
        tk.writeAt(2, row++, text, ColourScheme::Plain);
    }
}

// Key 1 or 2 (true: this program's value), Esc: nothing.
std::optional<bool> readChoice(Toolkit& tk) {
    writeStatusRow(tk, "Melyik maradjon? 1: a saját, 2: a másik gépé  (Esc: mégsem)"_cp852, ColourScheme::Alert);
    for (;;) {
        const int code = tk.console().readKey();
        if (code == '1') return true;
        if (code == '2') return false;
        if (code == key::Esc) return std::nullopt;
        if (code == key::Extended) tk.console().readKey();
    }
}

// The judge's choices for what another program's save changed too; false
// when Esc gave up.
bool chooseMerge(EntryContext& context, const MergeQuestions& questions, MergeChoices& choices, Cp852View restore) {
    Toolkit& tk = context.toolkit;
    bool all = true;
    for (const ConflictShown& field : questions.fields) {
        drawChoice(tk, {field.team + ", " + fieldTitle(field.day, field.field),
                        "",
                        "1: saját:  " + valueText(field.mine),
                        "2: " + whoText(field.station, field.time) + ":  " + valueText(field.theirs)});
        const std::optional<bool> mine = readChoice(tk);
        tk.closeWindow(ChoiceFrame);
        if (!mine) {
            all = false;
            break;
        }
        choices.keepMine[field.key] = *mine;
    }
    for (const TeamQuestionShown& team : questions.teams) {
        if (!all) break;
        const bool removedThere = team.kind == TeamQuestion::Kind::RemovedThereEditedHere;
        drawChoice(tk, {team.team + (removedThere ? ": a csapatot " + whoText(team.station, team.time) + " törölte," :
                                                    ": a csapatot itt töröltem,"),
                        removedThere ? "itt viszont módosult." : whoText(team.station, team.time) + " viszont módosította."});
        const bool keep = askYesNo(tk, removedThere ? "Visszahozzam a csapatot a módosításokkal? (i/n)"_cp852
                                                    : "Megtartsam a csapatot? (i/n)"_cp852,
                                   restore);
        tk.closeWindow(ChoiceFrame);
        choices.keepTeam[team.key] = keep;
    }
    writeStatusRow(tk, restore, ColourScheme::Plain);
    return all;
}

// Saves with the judge's choices until no other save comes between.
SaveAnswer saveChoosing(EntryContext& context, SaveResult result, Cp852View restore) {
    Toolkit& tk = context.toolkit;
    SaveOptions options;
    for (int round = 0; round < 5 && result.failure == SaveFailure::NeedsChoice; ++round) {
        if (result.merge.tooManyTeams) break;
        if (!chooseMerge(context, result.merge, options.choices, restore)) return SaveAnswer::Failed;
        result = context.store.save(options);
    }
    if (result.ok()) return SaveAnswer::Saved;
    tk.showMessage(StatusRow, saveFailureMessage(result), restore, ColourScheme::Alert);
    return SaveAnswer::Failed;
}

SaveAnswer overwrite(EntryContext& context, Cp852View question, Cp852View restore) {
    Toolkit& tk = context.toolkit;
    if (!askYesNo(tk, question, restore)) return SaveAnswer::Failed;
    SaveOptions options;
    options.overwrite = true;
    const SaveResult result = context.store.save(options);
    if (result.ok()) return SaveAnswer::Saved;
    tk.showMessage(StatusRow, saveFailureMessage(result), restore, ColourScheme::Alert);
    return SaveAnswer::Failed;
}

}  // namespace

SaveAnswer saveDocument(EntryContext& context, Cp852View restore) {
    Toolkit& tk = context.toolkit;
    const SaveResult result = context.store.save();
    if (result.ok()) return SaveAnswer::Saved;
    if (result.failure == SaveFailure::NeedsChoice && !result.merge.tooManyTeams) {
        return saveChoosing(context, result, restore);
    }
    tk.showMessage(StatusRow, saveFailureMessage(result), restore, ColourScheme::Alert);
    switch (result.failure) {
        case SaveFailure::ChangedOnDisk:
            if (context.store.dataFileToReload() &&
                askYesNo(tk, "Betöltsem újra az adatállományt? A mentetlen változások elvesznek. (i/n)"_cp852,
                         restore)) {
                const OpenResult reopened = context.store.reload();
                if (!reopened.ok()) tk.showMessage(StatusRow, openFailureMessage(reopened), restore, ColourScheme::Alert);
                return SaveAnswer::Reloaded;
            }
            return overwrite(context, "Felülírjam a memóriában levő versennyel? (i/n)"_cp852, restore);
        case SaveFailure::DataFileGone:
            return overwrite(context, "Kiírjam a memóriában levő versenyt új adatállományba? (i/n)"_cp852, restore);
        case SaveFailure::DataFileReplaced:
            // A file the loader refuses can be written over; a folder, a
            // FIFO or a device is for the judge to take away first.
            if (result.kind == files::FileKind::Regular) {
                return overwrite(context, "Felülírjam a memóriában levő versennyel? (i/n)"_cp852, restore);
            }
            return SaveAnswer::Failed;
        default:
            return SaveAnswer::Failed;
    }
}

}  // namespace zk::entry
