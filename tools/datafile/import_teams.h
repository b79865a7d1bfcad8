#pragma once
// zerkam15-datafile import-teams: the teams of a spreadsheet (name,
// captain, members) added to a folder's data file in one save of the data
// entry's store, under the folder's lock, with their derived fields stored
// as the data entry stores them.

#include <string>
#include <vector>

#include "csv_table.h"
#include "data/records.h"

namespace zk::datafile {

// What a header cell stands for.
enum class TeamColumn { Ignored, Name, Captain, Member1, Member2, Member3, Member4 };

// The column of a header cell: compared without case, accents, blanks,
// dots, hyphens and underscores. Names: "név", "csapat", "csapatnév",
// "csapat neve", "team", "team name", "name"; the captain: "kapitány",
// "csapatkapitány", "captain"; the members: "tag1".."tag4", "1. tag",
// "csapattag1", "member1", "member 1", ... Anything else is Ignored.
TeamColumn teamColumnOf(const std::string& header);

struct ImportedTeam {
    int line = 0;
    TeamRecord record;  // a fresh record with the name and the persons
};

struct RefusedRow {
    int line = 0;
    std::string name;  // as the CSV has it, UTF-8, trimmed
    std::vector<std::string> reasons;  // in the user's language
};

struct ImportPlan {
    std::vector<ImportedTeam> accepted;
    std::vector<RefusedRow> refused;
    std::vector<std::string> ignoredColumns;  // header cells read as nothing
};

// The rows of table (its first record not blank the header) checked
// against the field widths, code page 852 and the names of existing (the
// teams already in the data file) and of the rows before. False with the
// reason in error when the header names no team name column or one field
// twice.
bool planImport(const CsvTable& table, const std::vector<TeamRecord>& existing, ImportPlan& plan,
                std::string& error);

// The command: operands are what follows "import-teams" on the command
// line (FILE.csv, DIR and --dry-run in any order). The exit code: 0 every
// row added (or, with --dry-run, acceptable); 1 a row refused, nothing
// written, or the CSV or the data file could not be read or written; 2 a
// wrong command line.
int importTeamsCommand(const std::vector<std::string>& operands);

}  // namespace zk::datafile
