// The CSV report as others read it: Python's csv module with the matching
// dialect reads back every cell of the demo competition and of the sample of
// 30 teams, in both dialects (and RFC 4180 in code page 852 too); LibreOffice
// Calc (`soffice --headless --convert-to`) reads the same cells from either
// dialect, numbers as numbers, and keeps every name as the text it is in the
// excel dialect, and a name the guard marks as text in the other. The
// expected cells are those of the golden reports (tests/report/golden/reports,
// read with the RFC 4180 reader of the tests): the excel dialect's are the
// same with a decimal comma in the points, weights and maxima. python3 is
// one of the project's packages; the LibreOffice tests are skipped when
// soffice is not installed (`sh scripts/ensure-packages.sh spreadsheet`
// installs it).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "report/report_run.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"
#include "text/cp852.h"
#include "report/report_fixtures.h"

namespace zk::report {
namespace {

namespace fs = std::filesystem;

std::string inPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = dir + "/" + program;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

const fs::path GoldenRoot = fs::path(ZK_SOURCE_DIR) / "tests" / "report" / "golden" / "reports";
const std::string CellsScript = std::string(ZK_SOURCE_DIR) + "/tests/report/csv_cells.py";

// A cell as csv_cells.py expects it: a text, or for LibreOffice a typed cell.
struct Cell {
    enum Kind { Text, Number, Empty } kind = Text;
    std::string text;  // UTF-8; the number as written for Number
};
using Row = std::vector<Cell>;

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
            out += escaped;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out + "\"";
}

std::string jsonCell(const Cell& cell, bool typed) {
    if (!typed) return jsonString(cell.text);
    switch (cell.kind) {
        case Cell::Empty: return "null";
        case Cell::Number: return "{\"number\": " + cell.text + "}";
        case Cell::Text: break;
    }
    return "{\"text\": " + jsonString(cell.text) + "}";
}

struct Check {
    std::string file;
    std::string reader;  // rfc4180, excel or libreoffice
    std::string encoding = "utf-8";
    std::vector<Row> cells;
};

// Runs csv_cells.py on the checks; its report when a cell differs.
void expectCells(const std::vector<Check>& checks, const std::string& dir) {
    const std::string python = inPath("python3");
    ASSERT_FALSE(python.empty()) << "python3 is missing: sh scripts/ensure-packages.sh installs it";
    std::string manifest = "[\n";
    for (std::size_t k = 0; k < checks.size(); ++k) {
        const Check& check = checks[k];
        const bool typed = check.reader == "libreoffice";
        manifest += std::string(k ? ",\n" : "") + "{\"file\": " + jsonString(check.file) + ", \"reader\": \"" +
                    check.reader + "\", \"encoding\": \"" + check.encoding + "\", \"cells\": [";
        for (std::size_t r = 0; r < check.cells.size(); ++r) {
            manifest += r ? ", [" : "[";
            for (std::size_t c = 0; c < check.cells[r].size(); ++c) {
                manifest += (c ? ", " : "") + jsonCell(check.cells[r][c], typed);
            }
            manifest += "]";
        }
        manifest += "]}";
    }
    manifest += "\n]\n";
    const std::string manifestFile = dir + "manifest.json";
    std::ofstream(manifestFile, std::ios::binary) << manifest;
    const test::ProgramRun run = test::runProgramCapturing(python, {CellsScript, manifestFile});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    std::cout << "csv_cells.py: " << run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
}

// The cells of a CSV of the report in the default dialect, in UTF-8.
std::vector<Row> cellsOf(const std::string& csv, bool cp852) {
    std::vector<Row> rows;
    for (const test::CsvRecord& record : test::parseCsv(csv)) {
        Row row;
        for (const std::string& field : record) row.push_back({Cell::Text, cp852 ? test::utf8(field) : field});
        rows.push_back(row);
    }
    return rows;
}

// The same in the excel dialect: the points (Pont), the brought points
// (Hozott), the weights (Súly) and the maxima (Max) with a decimal comma.
// Every name of the demo and of the sample is one that both dialects write
// as it is.
std::vector<Row> inExcelDialect(std::vector<Row> rows) {
    const std::set<std::string> decimalColumns{"Pont", "Hozott", "Súly", "Max"};
    Row heading;
    bool tableStart = true;
    for (Row& row : rows) {
        if (row.empty()) {
            tableStart = true;
            continue;
        }
        if (tableStart) {
            heading = row;
            tableStart = false;
            continue;
        }
        for (std::size_t c = 0; c < row.size() && c < heading.size(); ++c) {
            if (!decimalColumns.contains(heading[c].text)) continue;
            for (char& ch : row[c].text) {
                if (ch == '.') ch = ',';
            }
        }
    }
    return rows;
}

// What a spreadsheet makes of the cells: a number where the text is one,
// the text otherwise.
std::vector<Row> asSpreadsheetCells(std::vector<Row> rows) {
    const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
    for (Row& row : rows) {
        for (Cell& cell : row) {
            if (cell.text.empty()) {
                cell.kind = Cell::Empty;
            } else if (std::regex_match(cell.text, number)) {
                cell.kind = Cell::Number;
            }
        }
    }
    return rows;
}

std::vector<std::uint8_t> demoBytes() {
    const std::string bytes = test::fileContents(std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat");
    return {bytes.begin(), bytes.end()};
}

struct Sample {
    std::string folder;  // of the golden reports
    std::vector<std::uint8_t> bytes;
};

std::vector<Sample> competitions() { return {{"demo", demoBytes()}, {"30-teams", test::bytesOf(test::thirtyTeams())}}; }

// One report of a competition: its golden file and its options.
struct Report {
    std::string golden;
    std::vector<std::string> options;
};

// The rankings and every team's sheet, as the golden reports hold them.
std::vector<Report> reportsOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<Report> reports{{"rankings.csv", {"--format", "csv"}}};
    const std::unique_ptr<zk::Competition> loaded = test::loadBytes(bytes);
    for (int team = 1; team <= loaded->teamCount; ++team) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "team-%02d", team);
        reports.push_back({std::string(stem) + ".csv",
                           {"--format", "csv", "--team", "#" + std::to_string(team)}});
    }
    return reports;
}

std::string report(std::vector<std::string> args, const std::string& dataDir) {
    args.push_back(dataDir);
    const ReportResult r = runReport(args, "9.9");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> plus(std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

TEST(ReportSpreadsheets, PythonsCsvModuleReadsBackEveryCellInBothDialects) {
    test::TempDir dir;
    std::vector<Check> checks;
    for (const Sample& competition : competitions()) {
        const std::string dataDir = dir.path() + competition.folder + "/";
        fs::create_directory(dataDir);
        test::writeDataFileBytes(dataDir, competition.bytes);
        const fs::path golden = GoldenRoot / competition.folder;
        const std::string out = dataDir + "out-";

        const std::string cp852 = test::fileContents((golden / "rankings-cp852.csv").string());
        writeFile(out + "rankings-cp852.csv", report({"--format", "csv", "--encoding", "cp852"}, dataDir));
        checks.push_back({out + "rankings-cp852.csv", "rfc4180", "cp852", cellsOf(cp852, true)});
        for (const Report& r : reportsOf(competition.bytes)) {
            const std::vector<Row> cells = cellsOf(test::fileContents((golden / r.golden).string()), false);
            writeFile(out + r.golden, report(r.options, dataDir));
            checks.push_back({out + r.golden, "rfc4180", "utf-8", cells});
            writeFile(out + "excel-" + r.golden, report(plus(r.options, {"--csv-dialect", "excel"}), dataDir));
            checks.push_back({out + "excel-" + r.golden, "excel", "utf-8", inExcelDialect(cells)});
        }
    }
    // The demo's 15 teams and the sample's 30: the rankings and each sheet
    // in both dialects, and the rankings in code page 852.
    EXPECT_EQ(checks.size(), (1u + 2 * (1 + 15)) + (1u + 2 * (1 + 30)));
    expectCells(checks, dir.path());
}

class ReportInLibreOffice : public ::testing::Test {
protected:
    void SetUp() override {
        soffice = inPath("soffice");
        if (soffice.empty()) {
            GTEST_SKIP() << "soffice is not installed (sh scripts/ensure-packages.sh spreadsheet installs "
                            "LibreOffice Calc): the CSV is not opened in a spreadsheet";
        }
    }

    // Calc opens the files with the import options (the CSV filter's: the
    // separator, the quote, UTF-8, from line 1, no column formats, the
    // language of the numbers, quoted fields not forced to text, no special
    // numbers, then whatever follows) and writes each as a CSV of its cells
    // into outDir: "," between fields, every text cell quoted, numbers bare
    // as they are held (not as shown), UTF-8.
    // Calc runs in the "C" locale with UTF-8 whoever runs the tests: its own
    // locale decides how it writes the numbers it holds (a Hungarian one
    // writes 404,581), whatever language the options give the columns.
    void convert(const std::string& importOptions, const std::vector<std::string>& files, const std::string& outDir) {
        std::vector<std::string> args{"LC_ALL=C.UTF-8", "LANGUAGE=", soffice,
                                      "-env:UserInstallation=file://" + profile.path() + "profile",
                                      "--headless",
                                      "--norestore",
                                      "--infilter=CSV:" + importOptions,
                                      "--convert-to",
                                      "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,true,true,false,false,false",
                                      "--outdir",
                                      outDir};
        args.insert(args.end(), files.begin(), files.end());
        const test::ProgramRun run = test::runProgramCapturing("/usr/bin/env", args);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        for (const std::string& file : files) {
            ASSERT_TRUE(fs::exists(fs::path(outDir) / fs::path(file).filename())) << file << "\n" << run.out << run.err;
        }
    }

    std::string soffice;
    test::TempDir profile;
};

// The separator and the language of the numbers of each dialect: English
// (1033) with "," and a decimal point, Hungarian (1038) with ";" and a
// decimal comma.
const std::string Rfc4180Import = "44,34,76,1,,1033,false,false";
const std::string ExcelImport = "59,34,76,1,,1038,false,false";

TEST_F(ReportInLibreOffice, ReadsTheSameCellsFromBothDialects) {
    test::TempDir dir;
    std::vector<Check> checks;
    for (const Sample& competition : competitions()) {
        const std::string base = dir.path() + competition.folder + "/";
        for (const char* sub : {"", "rfc4180/", "excel/", "calc-rfc4180/", "calc-excel/"}) {
            fs::create_directory(base + sub);
        }
        test::writeDataFileBytes(base, competition.bytes);
        std::vector<std::string> rfc4180Files, excelFiles;
        for (const Report& r : reportsOf(competition.bytes)) {
            const std::vector<Row> cells =
                asSpreadsheetCells(cellsOf(test::fileContents((GoldenRoot / competition.folder / r.golden).string()), false));
            writeFile(base + "rfc4180/" + r.golden, report(r.options, base));
            writeFile(base + "excel/" + r.golden, report(plus(r.options, {"--csv-dialect", "excel"}), base));
            rfc4180Files.push_back(base + "rfc4180/" + r.golden);
            excelFiles.push_back(base + "excel/" + r.golden);
            checks.push_back({base + "calc-rfc4180/" + r.golden, "libreoffice", "utf-8", cells});
            checks.push_back({base + "calc-excel/" + r.golden, "libreoffice", "utf-8", cells});
        }
        convert(Rfc4180Import, rfc4180Files, base + "calc-rfc4180/");
        convert(ExcelImport, excelFiles, base + "calc-excel/");
    }
    expectCells(checks, dir.path());
}

// Names that a spreadsheet would take for a number, a date or a formula, also
// behind blanks and unseen characters, one team each, their points falling
// in the order of the table so that the overall ranking lists them so.
TEST_F(ReportInLibreOffice, TheExcelDialectKeepsEveryNameAndTheGuardEveryFormulaAsText) {
    struct Case {
        std::string name;  // UTF-8
        Cell rfc4180;      // the cell Calc makes of the name in the default dialect
    };
    const auto text = [](std::string t) { return Cell{Cell::Text, std::move(t)}; };
    const auto number = [](std::string t) { return Cell{Cell::Number, std::move(t)}; };
    const std::vector<Case> cases = {
        {"=1+1", text("'=1+1")},
        {" =1+1", text("' =1+1")},
        {"\u00A0=1+1", text("'\u00A0=1+1")},
        {"\u00AD=1+1", text("'\u00AD=1+1")},
        {"=HYPERLINK(\"x\")", text("'=HYPERLINK(\"x\")")},
        {"-Farkas-", text("'-Farkas-")},
        {"@SUM(A1)", text("'@SUM(A1)")},
        {"007", number("7")},
        {"-1e5", number("-100000")},
        {"+1", number("1")},
        {"-5", number("-5")},
        {"1,5", text("1,5")},
        {"3 Kecske", text("3 Kecske")},
        {"Öböl", text("Öböl")},
        {" Alfa", text(" Alfa")},
        {"-", text("-")},
    };
    std::vector<TeamRecord> teams;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        teams.push_back(test::teamWithDay(cases[k].name, 1, {.tasks = static_cast<std::uint16_t>(cases.size() - k)}));
    }
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams);
    for (const char* sub : {"rfc4180/", "excel/", "calc-rfc4180/", "calc-trimmed/", "calc-excel/"}) {
        fs::create_directory(dir.path() + sub);
    }
    const std::vector<std::string> overall{"--format", "csv", "--list", "overall"};
    writeFile(dir.path() + "rfc4180/names.csv", report(overall, dir.path()));
    writeFile(dir.path() + "excel/names.csv", report(plus(overall, {"--csv-dialect", "excel"}), dir.path()));
    convert(Rfc4180Import, {dir.path() + "rfc4180/names.csv"}, dir.path() + "calc-rfc4180/");
    // Calc trimming the blanks of every field (the 11th option) runs " =1+1"
    // unless the guard made it text.
    convert(Rfc4180Import + ",,,true", {dir.path() + "rfc4180/names.csv"}, dir.path() + "calc-trimmed/");
    convert(ExcelImport, {dir.path() + "excel/names.csv"}, dir.path() + "calc-excel/");

    const std::vector<Row> heading{{Cell{Cell::Text, "Hely"}, Cell{Cell::Text, "Csapat"}, Cell{Cell::Text, "Pont"}}};
    std::vector<Row> rfc4180 = heading, trimmed = heading, excel = heading;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Cell place = number(std::to_string(k + 1));
        // Day 1 of 34 points: the best of 16 tasks has them all.
        char points[32];
        std::snprintf(points, sizeof points, "%.3f", 34.0 * static_cast<double>(cases.size() - k) / 16.0);
        rfc4180.push_back({place, cases[k].rfc4180, number(points)});
        Cell trimmedName = cases[k].rfc4180;
        if (trimmedName.kind == Cell::Text) {
            const std::size_t first = trimmedName.text.find_first_not_of(' ');
            trimmedName.text = trimmedName.text.substr(first);
        }
        trimmed.push_back({place, trimmedName, number(points)});
        excel.push_back({place, text(cases[k].name), number(points)});
    }
    expectCells({{dir.path() + "calc-rfc4180/names.csv", "libreoffice", "utf-8", rfc4180},
                 {dir.path() + "calc-trimmed/names.csv", "libreoffice", "utf-8", trimmed},
                 {dir.path() + "calc-excel/names.csv", "libreoffice", "utf-8", excel}},
                dir.path());
}

}  // namespace
}  // namespace zk::report
