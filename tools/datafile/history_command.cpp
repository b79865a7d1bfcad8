#include "history_command.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>

#include "command_messages.h"
#include "data/data_file_reader.h"
#include "file_io.h"
#include "journal/journal.h"
#include "journal/journal_file.h"
#include "shell/standard_output.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::datafile {
namespace {

std::string valueText(const journal::Json& value) { return value.dump(); }

std::string csvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string csvValue(const journal::Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return csvCell(value.get<std::string>());
    return value.dump();
}

std::string changeLine(const journal::Change& c) {
    std::string where;
    if (c.team == 0) {
        where = tr("competition");
    } else {
        where = fillIn(tr("team {0} {1}"), {std::to_string(c.team), utf8::printable(c.teamName)});
    }
    if (c.day != 0) where += ", " + fillIn(tr("day {0}"), {std::to_string(c.day)});
    return "  " + where + ": " + c.field + ": " + valueText(c.oldValue) + " -> " + valueText(c.newValue) + "\n";
}

// A merged save: onto which entry, who saved meanwhile, and each choice.
std::string mergeLines(const journal::Json& merge) {
    if (!merge.is_object()) return {};
    std::string stations;
    if (const auto s = merge.find("stations"); s != merge.end() && s->is_array()) {
        for (const journal::Json& station : *s) {
            if (!station.is_string()) continue;
            if (!stations.empty()) stations += ", ";
            stations += utf8::printable(station.get<std::string>());
        }
    }
    const auto onto = merge.find("onto");
    std::string out = "  " + (onto != merge.end() && onto->is_number_integer()
                                  ? fillIn(tr("merged onto the file of #{0}, saved meanwhile by {1}"),
                                           {std::to_string(onto->get<std::int64_t>()), stations})
                                  : fillIn(tr("merged onto the file saved meanwhile by {0}"), {stations})) +
                      "\n";
    if (const auto choices = merge.find("choices"); choices != merge.end() && choices->is_array()) {
        for (const journal::Json& c : *choices) {
            if (!c.is_object()) continue;
            const std::string team = c.contains("team") && c["team"].is_string() ? utf8::printable(c["team"].get<std::string>()) : "";
            if (c.contains("question")) {
                const bool kept = c.contains("kept") && c["kept"].is_boolean() && c["kept"].get<bool>();
                const bool there = c["question"] == "removedThere";
                out += "  " + fillIn(there ? (kept ? tr("chosen: {0}, removed by another station, brought back")
                                                   : tr("chosen: {0}, removed by another station, left removed"))
                                           : (kept ? tr("chosen: {0}, removed here but edited elsewhere, kept")
                                                   : tr("chosen: {0}, removed here but edited elsewhere, removed")),
                                     {team}) +
                       "\n";
                continue;
            }
            std::string where = team;
            if (c.contains("day") && c["day"].is_number_integer() && c["day"].get<int>() != 0) {
                where += ", " + fillIn(tr("day {0}"), {std::to_string(c["day"].get<int>())});
            }
            const std::string field = c.contains("field") && c["field"].is_string() ? c["field"].get<std::string>() : "";
            const bool mine = c.contains("kept") && c["kept"] == "mine";
            out += "  " + fillIn(mine ? tr("chosen: {0}: {1}: this station's {2} kept over {3}")
                                      : tr("chosen: {0}: {1}: the other station's {3} kept over {2}"),
                                 {where, field, valueText(c.value("mine", journal::Json())),
                                  valueText(c.value("theirs", journal::Json()))}) +
                   "\n";
        }
    }
    return out;
}

}  // namespace

std::string folderOfDataFile(const std::string& dataFile) {
#ifdef _WIN32
    const std::size_t slash = dataFile.find_last_of("/\\");
#else
    const std::size_t slash = dataFile.rfind('/');
#endif
    return slash == std::string::npos ? std::string() : dataFile.substr(0, slash + 1);
}

int historyCommand(const std::vector<std::string>& args) {
    std::optional<std::string> folderArgument;
    bool csv = false;
    std::optional<std::string> team;
    int day = 0;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& a = args[k];
        const bool hasValue = k + 1 < args.size();
        if (a == "--format") {
            if (!hasValue) return usageError(fillIn(tr("{0} needs a value"), {a}));
            const std::string& format = args[++k];
            if (format != "text" && format != "csv") {
                return usageError(fillIn(tr("--format takes text or csv, not {0}"), {utf8::printable(format)}));
            }
            csv = format == "csv";
        } else if (a == "--team") {
            if (!hasValue) return usageError(fillIn(tr("{0} needs a value"), {a}));
            team = args[++k];
        } else if (a == "--day") {
            if (!hasValue) return usageError(fillIn(tr("{0} needs a value"), {a}));
            const std::string& d = args[++k];
            if (d.size() != 1 || d[0] < '1' || d[0] > '4') {
                return usageError(fillIn(tr("--day takes 1, 2, 3 or 4, not {0}"), {utf8::printable(d)}));
            }
            day = d[0] - '0';
        } else if (!folderArgument && (a.empty() || a[0] != '-' || a == "-")) {
            folderArgument = a;
        } else {
            return usageError(fillIn(tr("history does not take {0}"), {utf8::printable(a)}));
        }
    }
    if (!folderArgument) return usageError(tr("history takes one DIR"));
    const std::string dataFile = dataFileArgument(*folderArgument);
    const std::string path = folderOfDataFile(dataFile) + journal::JournalFileName;

    std::string text;
    std::string error;
    switch (journal::readJournalText(path, text, error)) {
        case journal::JournalRead::Missing:
            complain(fillIn(tr("no journal {0}: no save has been journalled in this folder"), {utf8::printable(path)}));
            return 1;
        case journal::JournalRead::Failed:
            complain(error);
            return 1;
        case journal::JournalRead::Read:
            break;
    }
    const journal::JournalContents contents = journal::parseJournal(text);
    const bool filtered = team || day != 0;
    std::string out;
    if (csv) out = "entry,time,station,team,name,day,field,old,new\r\n";
    std::string fileBefore;  // what the previous save left
    bool first = true;
    for (const journal::Entry& e : contents.entries) {
        const std::string number = std::to_string(e.n);
        if (csv) {
            for (const journal::Change& c : e.changes) {
                if (team && (c.team == 0 || c.teamName != *team)) continue;
                if (day != 0 && c.day != day) continue;
                out += number + "," + csvCell(e.time) + "," + csvCell(e.station) + "," + std::to_string(c.team) + "," +
                       csvCell(c.teamName) + "," + (c.day == 0 ? std::string() : std::to_string(c.day)) + "," +
                       csvCell(c.field) + "," + csvValue(c.oldValue) + "," + csvValue(c.newValue) + "\r\n";
            }
            continue;
        }
        std::string lines;
        for (const journal::Change& c : e.changes) {
            if (team && (c.team == 0 || c.teamName != *team)) continue;
            if (day != 0 && c.day != day) continue;
            lines += changeLine(c);
        }
        if (filtered && lines.empty()) continue;
        std::string head = "#" + number + " " + utf8::printable(e.time) + " " + utf8::printable(e.station);
        if (e.isMark()) {
            head += ": " + fillIn(tr("save #{0} never reached the data file (the program stopped between the journal "
                                     "and the file)"),
                                  {std::to_string(*e.notApplied)});
        } else if (e.restoredTo) {
            head += ": " + fillIn(tr("the data file restored as it stood after #{0}"), {std::to_string(*e.restoredTo)});
        }
        if (!e.isMark() && !filtered && !first && e.before != fileBefore) {
            out += tr("(the data file was changed outside the journal here)") + std::string("\n");
        }
        out += head + "\n" + (filtered ? std::string() : mergeLines(e.merge)) + lines;
        if (!e.isMark()) {
            fileBefore = e.after;
            first = false;
        } else if (e.isMark()) {
            for (const journal::Entry& s : contents.entries) {
                if (s.n == *e.notApplied) fileBefore = s.before;
            }
        }
    }
    if (!writeText(stdout, out)) {
        reportOutputError("zerkam15-datafile", errno);
        return 1;
    }
    int status = 0;
    for (const std::string& damage : contents.damage) {
        complain(utf8::printable(path) + ": " + damage);
        status = 1;
    }
    // The data file as it stands against what the journal says it is.
    DataFileReader file;
    std::vector<std::uint8_t> bytes;
    bool present = false;
    if (file.open(dataFile)) {
        bytes.resize(static_cast<std::size_t>(file.sizeWhenOpened()));
        std::size_t got = 0;
        present = file.readUpTo(bytes.data(), bytes.size(), got);
        bytes.resize(got);
    }
    const journal::Agreement agreement =
        journal::agreementOf(contents, present ? journal::digestOf(bytes) : std::string());
    if (agreement == journal::Agreement::OneSaveAhead) {
        complain(fillIn(tr("{0}: the last save never reached {1}; the entry program marks it when it next opens the "
                           "folder"),
                        {utf8::printable(path), utf8::printable(dataFile)}));
        status = 1;
    } else if (agreement == journal::Agreement::Disagrees) {
        complain(fillIn(tr("{0} is not the file the journal's last save left: another program wrote or removed it"),
                        {utf8::printable(dataFile)}));
        status = 1;
    }
    return status;
}

}  // namespace zk::datafile
