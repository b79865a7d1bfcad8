#include "import_teams.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string_view>

#include "command_messages.h"
#include "datafile_program.h"
#include "data/loader.h"
#include "data/record_layout.h"
#include "entry/data_store.h"
#include "files/file_error.h"
#include "result_warnings.h"
#include "shell/data_directory_argument.h"
#include "shell/standard_output.h"
#include "text/cp852.h"
#include "text/messages.h"
#include "text/printable.h"
#include "text/utf8.h"

namespace zk::datafile {
namespace {

// No list of 30 teams comes near this; a larger file is no such list.
constexpr std::streamoff kLargestCsv = std::streamoff{16} << 20;

constexpr std::size_t kMembers = 4;

std::string folded(const std::string& header) {
    std::string read = nameAsRead(cp852::fromUtf8(header));
    std::string out;
    for (char c : read) {
        if (c != ' ' && c != '.' && c != '-' && c != '_' && c != ':' && c != '\t') out += c;
    }
    return out;
}

// The blanks (and tabs) a spreadsheet cell may carry around its text go, as
// the roster form drops them.
std::string trimmedCell(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

bool blankRecord(const CsvRecord& record) {
    for (const std::string& field : record.fields) {
        if (!trimmedCell(field).empty()) return false;
    }
    return true;
}

std::string quotedUtf8(std::string_view text) { return "\"" + utf8::printable(text) + "\""; }

// The field's name in the messages, as the roster screen labels it.
std::string fieldName(TeamColumn column) {
    switch (column) {
        case TeamColumn::Name: return tr("the team name");
        case TeamColumn::Captain: return tr("the captain");
        case TeamColumn::Member1: return fillIn(tr("member {0}"), {"1"});
        case TeamColumn::Member2: return fillIn(tr("member {0}"), {"2"});
        case TeamColumn::Member3: return fillIn(tr("member {0}"), {"3"});
        case TeamColumn::Member4: return fillIn(tr("member {0}"), {"4"});
        case TeamColumn::Ignored: break;
    }
    return {};
}

// The text in code page 852, or nothing with the reasons added.
std::optional<std::string> storedText(const std::string& utf8Text, TeamColumn column, std::size_t capacity,
                                      std::vector<std::string>& reasons) {
    std::string bytes;
    bool refused = false;
    for (std::size_t i = 0; i < utf8Text.size();) {
        const utf8::DecodedCharacter d = utf8::decodeAt(utf8Text, i);
        const std::string character(utf8Text.substr(i, d.length));
        i += d.length;
        const char32_t c = d.character;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            reasons.push_back(fillIn(tr("{0} holds a line break or another control character ({1}), which a name "
                                        "cannot hold"),
                                     {fieldName(column), code}));
            refused = true;
            break;
        }
        const int byte = cp852::textByteOf(c);
        if (byte < 0x20 || byte == 0x7F) {
            reasons.push_back(fillIn(tr("{0} holds the character {1} ({2}), which the data file cannot hold (its "
                                        "letters are those of code page 852)"),
                                     {fieldName(column), utf8::printable(character), code}));
            refused = true;
            break;
        }
        bytes += static_cast<char>(byte);
    }
    if (refused) return std::nullopt;
    if (bytes.size() > capacity) {
        reasons.push_back(fillIn(tr("{0} has {1} characters, and at most {2} fit"),
                                 {fieldName(column), std::to_string(bytes.size()), std::to_string(capacity)}));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

TeamColumn teamColumnOf(const std::string& header) {
    const std::string h = folded(header);
    for (const char* name : {"nev", "csapat", "csapatnev", "csapatneve", "team", "teamname", "name"}) {
        if (h == name) return TeamColumn::Name;
    }
    for (const char* name : {"kapitany", "csapatkapitany", "captain", "teamcaptain"}) {
        if (h == name) return TeamColumn::Captain;
    }
    static constexpr TeamColumn kMember[] = {TeamColumn::Member1, TeamColumn::Member2, TeamColumn::Member3,
                                             TeamColumn::Member4};
    for (std::size_t k = 1; k <= kMembers; ++k) {
        const std::string n = std::to_string(k);
        for (const std::string& name : {"tag" + n, n + "tag", "csapattag" + n, n + "csapattag", "member" + n,
                                        n + "member"}) {
            if (h == name) return kMember[k - 1];
        }
    }
    return TeamColumn::Ignored;
}

bool planImport(const CsvTable& table, const std::vector<TeamRecord>& existing, ImportPlan& plan,
                std::string& error) {
    plan = ImportPlan{};
    std::size_t first = 0;
    while (first < table.records.size() && blankRecord(table.records[first])) ++first;
    if (first == table.records.size()) return true;  // nothing at all: nothing to add
    const CsvRecord& header = table.records[first];
    // The column of each field, -1 for none.
    int column[7] = {-1, -1, -1, -1, -1, -1, -1};
    for (std::size_t c = 0; c < header.fields.size(); ++c) {
        const TeamColumn kind = teamColumnOf(header.fields[c]);
        if (kind == TeamColumn::Ignored) {
            if (!trimmedCell(header.fields[c]).empty()) plan.ignoredColumns.push_back(trimmedCell(header.fields[c]));
            continue;
        }
        int& at = column[static_cast<int>(kind)];
        if (at >= 0) {
            error = fillIn(tr("line {0}: the columns {1} and {2} both stand for {3}"),
                           {std::to_string(header.line), quotedUtf8(trimmedCell(header.fields[static_cast<std::size_t>(at)])),
                            quotedUtf8(trimmedCell(header.fields[c])), fieldName(kind)});
            return false;
        }
        at = static_cast<int>(c);
    }
    if (column[static_cast<int>(TeamColumn::Name)] < 0) {
        error = fillIn(tr("line {0}: the header row names no column of the team name (nev, csapat, csapatnev, "
                          "team or name, accents as you like; the captain kapitany, the members tag1 to tag4)"),
                       {std::to_string(header.line)});
        return false;
    }

    // The names already taken: those of the data file, then of the rows
    // before, each with where it stands.
    struct Taken {
        std::string bytes;  // code page 852, trimmed
        std::string asRead;
        int team = 0;  // its number in the data file, or 0
        int line = 0;  // its line in the CSV, or 0
        std::string shown;  // UTF-8
    };
    std::vector<Taken> taken;
    for (std::size_t n = 0; n < existing.size(); ++n) {
        const Cp852View name = existing[n].teamName.text();
        std::string bytes = trimmedCell(name.bytes());
        taken.push_back({bytes, nameAsRead(name), static_cast<int>(n + 1), 0, cp852::toUtf8(name)});
    }

    for (std::size_t r = first + 1; r < table.records.size(); ++r) {
        const CsvRecord& row = table.records[r];
        if (blankRecord(row)) continue;
        const auto cell = [&](TeamColumn kind) -> std::string {
            const int at = column[static_cast<int>(kind)];
            if (at < 0 || static_cast<std::size_t>(at) >= row.fields.size()) return {};
            return trimmedCell(row.fields[static_cast<std::size_t>(at)]);
        };
        RefusedRow refused;
        refused.line = row.line;
        refused.name = cell(TeamColumn::Name);
        TeamRecord team = freshTeamRecord();
        if (refused.name.empty()) {
            refused.reasons.push_back(tr("no team name"));
        } else if (auto name = storedText(refused.name, TeamColumn::Name, layout::TeamNameCapacity, refused.reasons)) {
            team.teamName = *name;
            const std::string asRead = nameAsRead(team.teamName.text());
            for (const Taken& t : taken) {
                const bool same = t.bytes == *name;
                if (!same && t.asRead != asRead) continue;
                if (t.team != 0) {
                    refused.reasons.push_back(
                        same ? fillIn(tr("the data file has this team already (team {0})"), {std::to_string(t.team)})
                             : fillIn(tr("differs from team {0} {1} of the data file only in case, accents or "
                                         "blanks"),
                                      {std::to_string(t.team), quotedUtf8(t.shown)}));
                } else {
                    refused.reasons.push_back(
                        same ? fillIn(tr("the name of line {0} again"), {std::to_string(t.line)})
                             : fillIn(tr("differs from {0} of line {1} only in case, accents or blanks"),
                                      {quotedUtf8(t.shown), std::to_string(t.line)}));
                }
                break;
            }
            taken.push_back({*name, asRead, 0, row.line, refused.name});
        }
        static constexpr TeamColumn kPersons[PersonSlots] = {TeamColumn::Captain, TeamColumn::Member1,
                                                             TeamColumn::Member2, TeamColumn::Member3,
                                                             TeamColumn::Member4};
        for (int slot = 1; slot <= PersonSlots; ++slot) {
            const TeamColumn kind = kPersons[slot - 1];
            const std::string text = cell(kind);
            if (text.empty()) continue;  // stays "-", as a new team's roster has it
            if (auto person = storedText(text, kind, layout::PersonCapacity, refused.reasons)) {
                team.persons[static_cast<std::size_t>(slot)] = *person;
            }
        }
        if (refused.reasons.empty()) {
            plan.accepted.push_back({row.line, team});
        } else {
            plan.refused.push_back(std::move(refused));
        }
    }
    return true;
}

namespace {

bool readWholeCsv(const std::string& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = files::fileError(tr("cannot open {0}"), path);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size > kLargestCsv) {
        error = fillIn(tr("{0}: {1} bytes, too large for a list of teams"),
                       {utf8::printable(path), std::to_string(size)});
        return false;
    }
    in.seekg(0, std::ios::beg);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = files::fileError(tr("cannot read {0}"), path);
        return false;
    }
    return true;
}

std::string refusalLine(const RefusedRow& row) {
    std::string reasons;
    for (const std::string& r : row.reasons) reasons += (reasons.empty() ? "" : "; ") + r;
    return fillIn(tr("line {0}: {1} refused: {2}"),
                  {std::to_string(row.line), quotedUtf8(row.name), reasons});
}

}  // namespace

int importTeamsCommand(const std::vector<std::string>& operands) {
    bool dryRun = false;
    std::vector<std::string> paths;
    for (const std::string& operand : operands) {
        if (operand == "--dry-run") {
            if (dryRun) return usageError(tr("--dry-run given twice"));
            dryRun = true;
        } else if (operand.rfind("--", 0) == 0) {
            return usageError(fillIn(tr("import-teams has no option {0}"), {utf8::printable(operand)}));
        } else {
            paths.push_back(operand);
        }
    }
    if (paths.size() != 2) return usageError(tr("import-teams takes FILE.csv and DIR"));
    const std::string& csvPath = paths[0];
    const std::string directory = resolveDataDirectory(paths[1]);
    if (!dataDirectoryFits(directory)) return usageError(overlongDataDirectoryMessage(directory));

    std::string bytes, error;
    if (!readWholeCsv(csvPath, bytes, error)) {
        complain(error);
        return 1;
    }
    CsvTable table;
    if (!readCsv(bytes, table, error)) {
        complain(utf8::printable(csvPath) + ": " + error);
        return 1;
    }

    // A dry run reads the file as the store does but takes no lock and
    // leaves the folder as it was; the import itself holds the folder's
    // lock from the reading to the save.
    entry::DataStore store(directory);
    const entry::OpenResult opened = dryRun ? store.reload() : store.open();
    if (!opened.ok()) {
        complain(opened.detail);
        return 1;
    }
    if (store.readOnly() && !dryRun) {
        complain(fillIn(tr("{0}; nothing written"), {store.readOnlyReason()}));
        return 1;
    }
    entry::DataDocument& document = store.document();
    std::vector<TeamRecord> existing;
    for (int n = 1; n <= document.teamCount(); ++n) existing.push_back(document.team(n));

    ImportPlan plan;
    if (!planImport(table, existing, plan, error)) {
        complain(utf8::printable(csvPath) + ": " + error);
        return 1;
    }

    std::vector<std::string> lines;
    if (opened.outcome == entry::OpenOutcome::NoDataFile && !plan.accepted.empty()) {
        lines.push_back(fillIn(tr("{0} is not there yet: a new competition is started, as zerkam15-entry starts one"),
                               {utf8::printable(store.dataFilePath())}));
    }
    if (!plan.ignoredColumns.empty()) {
        std::string columns;
        for (const std::string& c : plan.ignoredColumns) columns += (columns.empty() ? "" : ", ") + quotedUtf8(c);
        lines.push_back(fillIn(tr("columns not read: {0}"), {columns}));
    }
    const std::size_t total = existing.size() + plan.accepted.size();
    const bool tooMany = total > static_cast<std::size_t>(MaxTeams);
    bool written = false;
    if (!tooMany && !dryRun && !plan.accepted.empty()) {
        for (const ImportedTeam& team : plan.accepted) document.addTeam(team.record);
        const entry::SaveResult saved = store.save();
        if (!saved.ok()) {
            for (const RefusedRow& row : plan.refused) lines.push_back(refusalLine(row));
            for (const std::string& line : lines) std::cout << line << "\n";
            std::cout.flush();
            complain(fillIn(tr("cannot save {0}: {1}; nothing added"),
                            {utf8::printable(store.dataFilePath()), saved.detail}));
            return 1;
        }
        written = true;
    }
    int number = static_cast<int>(existing.size());
    for (const ImportedTeam& team : plan.accepted) {
        ++number;
        const std::string name = quotedUtf8(cp852::toUtf8(team.record.teamName.text()));
        if (tooMany) continue;
        lines.push_back(fillIn(dryRun ? tr("line {0}: {1} would be added as team {2}")
                                      : tr("line {0}: {1} added as team {2}"),
                               {std::to_string(team.line), name, std::to_string(number)}));
    }
    for (const RefusedRow& row : plan.refused) lines.push_back(refusalLine(row));
    const std::string accepted = std::to_string(plan.accepted.size());
    const std::string refused = std::to_string(plan.refused.size());
    if (tooMany) {
        lines.push_back(fillIn(tr("teams in the data file: {0}, to be added: {1}, {2} in all, more than the 30 it "
                                  "holds: no team added, nothing written"),
                               {std::to_string(existing.size()), accepted, std::to_string(total)}));
    } else if (dryRun) {
        lines.push_back(fillIn(tr("would be added: {0}, refused: {1}; nothing written (--dry-run)"),
                               {accepted, refused}));
    } else if (written) {
        lines.push_back(fillIn(tr("added: {0}, refused: {1}; teams in {2}: {3}"),
                               {accepted, refused, utf8::printable(store.dataFilePath()), std::to_string(total)}));
    } else {
        lines.push_back(fillIn(tr("added: 0, refused: {0}; nothing written"), {refused}));
    }
    for (const std::string& line : lines) std::cout << line << "\n";
    std::cout.flush();
    if (!std::cout) {
        reportOutputError(DatafileProgram, errno);
        return 1;
    }
    return tooMany || !plan.refused.empty() ? 1 : 0;
}

}  // namespace zk::datafile
