#pragma once
// Shared pieces of the zerkam15-report tests: teams with day results, loading
// a written data file the way the report does, running the real binary, and
// a small RFC 4180 reader.

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/competition.h"
#include "data/loader.h"
#include "scoring/score_competition.h"
#include "support/data_files.h"
#include "support/day_results.h"
#include "support/program_run.h"
#include "text/cp852.h"

namespace zk::test {

inline void setDay(TeamRecord& team, int day, const Results& r) { setResults(team.days[day], r); }

inline TeamRecord teamWithDay(std::string_view utf8Name, int day, const Results& r) {
    TeamRecord team = namedTeam(utf8Name);
    setDay(team, day, r);
    return team;
}

// The competition of dir + "15korvex.dat" as the report works on it: loaded
// and scored.
inline std::unique_ptr<Competition> loadFrom(const std::string& dir) {
    LoadResult load = loadCompetition(dataFilePath(dir));
    if (!load) throw std::runtime_error("cannot load " + dir + ": " + load.error().reason());
    std::unique_ptr<Competition> c = load.takeCompetition();
    scoreCompetition(*c);
    return c;
}

inline std::string utf8(std::string_view cp852Text) { return cp852::toUtf8(Cp852View::fromBytes(cp852Text)); }

// Runs the built zerkam15-report with the arguments, standard output and
// standard error captured.
inline ProgramRun runBinary(const std::vector<std::string>& args) {
    return runProgramCapturing(builtProgram("zerkam15-report"), args);
}

// RFC 4180: records end with CRLF; fields are separated by commas; a field
// in quotes may hold commas, CR, LF and doubled quotes. Throws on anything
// else (a bare LF, a quote inside an unquoted field, text after a closing
// quote), so that a malformed file fails the test. An empty line gives a
// record with no fields.
using CsvRecord = std::vector<std::string>;

inline std::vector<CsvRecord> parseCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    std::size_t i = 0;
    auto fail = [&](const char* what) { throw std::runtime_error(std::string("CSV: ") + what + " at byte " + std::to_string(i)); };
    while (i < text.size()) {
        CsvRecord record;
        if (text.compare(i, 2, "\r\n") == 0) {
            records.push_back(record);
            i += 2;
            continue;
        }
        while (true) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                ++i;
                while (true) {
                    if (i >= text.size()) fail("unterminated quoted field");
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text[i++];
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                    if (text[i] == '"' || text[i] == '\n') fail("quote or line feed in an unquoted field");
                    field += text[i++];
                }
            }
            record.push_back(field);
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            if (text.compare(i, 2, "\r\n") != 0) fail("record not ended by CRLF");
            i += 2;
            break;
        }
        records.push_back(record);
    }
    return records;
}

// The tables of a CSV text: runs of records between empty lines.
inline std::vector<std::vector<CsvRecord>> csvTables(std::string_view text) {
    std::vector<std::vector<CsvRecord>> tables(1);
    for (const CsvRecord& r : parseCsv(text)) {
        if (r.empty()) {
            tables.emplace_back();
        } else {
            tables.back().push_back(r);
        }
    }
    return tables;
}

}  // namespace zk::test
