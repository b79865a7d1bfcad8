// zerkam15-datafile import-teams: the teams of a spreadsheet, as
// LibreOffice Calc and Excel save it, added to a folder's data file in one
// save of the data entry's store; refused rows told with their line and
// why, nothing doubled, more than 30 teams refused whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/records.h"
#include "datafile/csv_table.h"
#include "datafile/import_teams.h"
#include "entry/folder_lock.h"
#include "support/data_files.h"
#include "support/language_environment.h"
#include "support/program_run.h"
#include "text/cp852.h"

namespace zk {
namespace {

struct ImportRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string err;
};

std::string allLines(const ImportRun& r) {
    std::string s;
    for (const auto& l : r.lines) s += l + "\n";
    return s + r.err;
}

ImportRun run(const std::vector<std::string>& args) {
    const test::ProgramRun p = test::runProgramCapturing(test::builtProgram("zerkam15-datafile"), args);
    ImportRun r;
    r.exitCode = p.exitCode;
    r.err = p.err;
    std::istringstream out(p.out);
    for (std::string line; std::getline(out, line);) r.lines.push_back(line);
    return r;
}

// The team records of a data file, in file order.
std::vector<TeamRecord> teamsOf(const std::string& path) {
    const std::string bytes = test::fileContents(path);
    std::vector<TeamRecord> teams;
    for (std::size_t at = RecordSize; at + RecordSize <= bytes.size(); at += RecordSize) {
        TeamRecord t;
        decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), t);
        teams.push_back(t);
    }
    return teams;
}

std::string utf8(const CountedString<20>& s) { return cp852::toUtf8(s.text()); }
std::string utf8(const CountedString<30>& s) { return cp852::toUtf8(s.text()); }

class DatafileImport : public ::testing::Test {
protected:
    test::TempDir dir;

    std::string writeCsv(const std::string& name, const std::string& bytes) {
        const std::string path = dir.path() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string dataFile() const { return dir.path() + "15korvex.dat"; }
    std::string existingTeams(std::initializer_list<const char*> names) {
        std::vector<TeamRecord> teams;
        for (const char* n : names) teams.push_back(test::namedTeam(n));
        return test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams);
    }
};

// As Calc saves it: UTF-8 without a byte-order mark, ',' between fields,
// LF; a field with the separator in quotes, a quote doubled. Two teams are
// in the data file already.
TEST_F(DatafileImport, ACsvAsCalcSavesItWithRefusedRows) {
    existingTeams({"Alma", "Béka"});
    const std::string csv = writeCsv("csapatok.csv",
        "név,kapitány,tag1,tag2,tag3,tag4,telefon\n"
        "Cica,Kovács Péter,Nagy Anna,Tóth Gábor,,,+36 1 234\n"
        "\"Dongó, a \"\"gyors\"\"\",Őri Ödön,,,,,\n"
        "Húsz betű pontosan!!,Szűts Ábel,,,,,\n"        // 20 characters: fits
        "Huszonegy betű pontos,X,,,,,\n"                 // 21
        "Euró€,Y,,,,,\n"                                 // no € in code page 852
        "alma,Z,,,,,\n"                                  // Alma but for case
        "Béka,Z,,,,,\n"                                  // in the file already
        ",Kapitány Nélkül,,,,,\n"                        // no name
        "Cica,Másik,,,,,\n"                              // line 2 again
        "Egér,Hosszú Nevű Kapitány Úr Harminc,,,,,\n"   // a captain of 31 characters
        "\n"                                             // a blank line: skipped
        "Fecske,Fehér Fanni,,,,Utolsó Ubul\n");
    const ImportRun r = run({"import-teams", csv, dir.path()});
    EXPECT_EQ(r.exitCode, 1) << allLines(r);
    const std::vector<std::string> expected = {
        "columns not read: \"telefon\"",
        "line 2: \"Cica\" added as team 3",
        "line 3: \"Dongó, a \"gyors\"\" added as team 4",
        "line 4: \"Húsz betű pontosan!!\" added as team 5",
        "line 13: \"Fecske\" added as team 6",
        "line 5: \"Huszonegy betű pontos\" refused: the team name has 21 characters, and at most 20 fit",
        "line 6: \"Euró€\" refused: the team name holds the character € (U+20AC), which the data file cannot hold "
        "(its letters are those of code page 852)",
        "line 7: \"alma\" refused: differs from team 1 \"Alma\" of the data file only in case, accents or blanks",
        "line 8: \"Béka\" refused: the data file has this team already (team 2)",
        "line 9: \"\" refused: no team name",
        "line 10: \"Cica\" refused: the name of line 2 again",
        "line 11: \"Egér\" refused: the captain has 31 characters, and at most 30 fit",
        "added: 4, refused: 7; teams in " + dataFile() + ": 6",
    };
    EXPECT_EQ(r.lines, expected) << allLines(r);

    const std::vector<TeamRecord> teams = teamsOf(dataFile());
    ASSERT_EQ(teams.size(), 6u);
    EXPECT_EQ(utf8(teams[0].teamName), "Alma");
    EXPECT_EQ(utf8(teams[2].teamName), "Cica");
    EXPECT_EQ(utf8(teams[2].persons[1]), "Kovács Péter");
    EXPECT_EQ(utf8(teams[2].persons[2]), "Nagy Anna");
    EXPECT_EQ(utf8(teams[2].persons[3]), "Tóth Gábor");
    EXPECT_EQ(utf8(teams[2].persons[4]), "-");  // an empty cell: as a new team's roster has it
    EXPECT_EQ(utf8(teams[3].teamName), "Dongó, a \"gyors\"");
    EXPECT_EQ(utf8(teams[3].persons[1]), "Őri Ödön");
    EXPECT_EQ(utf8(teams[4].teamName), "Húsz betű pontosan!!");
    EXPECT_EQ(utf8(teams[5].persons[1]), "Fehér Fanni");
    EXPECT_EQ(utf8(teams[5].persons[5]), "Utolsó Ubul");
    // Every team's derived fields as the data entry stores them: nothing
    // run, every place 1; the strict check finds nothing, and a fresh
    // competition draws no warning.
    for (const TeamRecord& t : teams) {
        EXPECT_EQ(t.overallPlace, 1) << utf8(t.teamName);
        EXPECT_EQ(t.days[2].dayPlace, 1) << utf8(t.teamName);
    }
    const ImportRun check = run({"check", "--strict", dataFile()});
    EXPECT_EQ(check.exitCode, 0) << allLines(check);
    EXPECT_EQ(check.lines, std::vector<std::string>{}) << allLines(check);
    // The previous file is kept as the data entry keeps it.
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "15korvex.bak"));
}

// As a Hungarian Excel saves "CSV UTF-8": a byte-order mark, ';', CR LF;
// its headers in another spelling, a quoted field with ';' and one with a
// line break in it (Alt+Enter in a cell), which no name can hold. The
// folder has no data file yet: a new competition is made, as the data
// entry makes one.
TEST_F(DatafileImport, ACsvAsExcelSavesItIntoANewCompetition) {
    const std::string csv = writeCsv("nevezes.csv",
        "\xEF\xBB\xBF"
        "Csapat neve;Csapatkapitány;1. tag;2. tag;3. tag;4. tag\r\n"
        "Űrhajó;Szűcs Éva;;;;\r\n"
        "\"Kék; zöld\";\"Kis \"\"Pipi\"\" Piroska\";;;;\r\n"
        "\"Két\r\nsoros\";Valaki;;;;\r\n"
        "Zúzmara;Zoltán;A;B;C;D\r\n"
        ";;;;;\r\n");
    const ImportRun r = run({"import-teams", csv, dir.path()});
    EXPECT_EQ(r.exitCode, 1) << allLines(r);
    const std::vector<std::string> expected = {
        dataFile() + " is not there yet: a new competition is started, as zerkam15-entry starts one",
        "line 2: \"Űrhajó\" added as team 1",
        "line 3: \"Kék; zöld\" added as team 2",
        "line 6: \"Zúzmara\" added as team 3",
        "line 4: \"Két\\x0D\\x0Asoros\" refused: the team name holds a line break or another control character "
        "(U+000D), which a name cannot hold",
        "added: 3, refused: 1; teams in " + dataFile() + ": 3",
    };
    EXPECT_EQ(r.lines, expected) << allLines(r);
    const std::vector<TeamRecord> teams = teamsOf(dataFile());
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(utf8(teams[1].persons[1]), "Kis \"Pipi\" Piroska");
    EXPECT_EQ(utf8(teams[2].persons[5]), "D");
    // The new competition's maxima, 25 on every dimension of every day.
    const std::string bytes = test::fileContents(dataFile());
    CompetitionRecord record0;
    decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()), record0);
    EXPECT_EQ(record0.scores[3].testPoints.value(), 25.0L);
    const ImportRun check = run({"check", dataFile()});
    EXPECT_EQ(check.exitCode, 0) << allLines(check);
}

TEST_F(DatafileImport, ADryRunWritesNothing) {
    const std::string csv = writeCsv("t.csv", "team,captain\nAlfa,Egy\nBéta,Kettő\n");
    const ImportRun fresh = run({"import-teams", "--dry-run", csv, dir.path()});
    EXPECT_EQ(fresh.exitCode, 0) << allLines(fresh);
    EXPECT_EQ(fresh.lines.back(), "would be added: 2, refused: 0; nothing written (--dry-run)");
    EXPECT_EQ(fresh.lines[1], "line 2: \"Alfa\" would be added as team 1") << allLines(fresh);
    EXPECT_FALSE(std::filesystem::exists(dataFile()));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + entry::LockFileName));  // no lock taken either

    existingTeams({"Alfa"});
    const std::string before = test::fileContents(dataFile());
    const ImportRun again = run({"import-teams", csv, dir.path(), "--dry-run"});
    EXPECT_EQ(again.exitCode, 1) << allLines(again);
    const std::vector<std::string> expected = {
        "line 3: \"Béta\" would be added as team 2",
        "line 2: \"Alfa\" refused: the data file has this team already (team 1)",
        "would be added: 1, refused: 1; nothing written (--dry-run)",
    };
    EXPECT_EQ(again.lines, expected) << allLines(again);
    EXPECT_EQ(test::fileContents(dataFile()), before);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "15korvex.bak"));
}

// 28 teams and 3 acceptable rows make 31: nothing is added, the file stays
// as it was; 2 would have fitted.
TEST_F(DatafileImport, MoreThanThirtyTeamsInAllAreRefusedWhole) {
    std::vector<TeamRecord> teams;
    for (int i = 1; i <= 28; ++i) teams.push_back(test::namedTeam("Csapat " + std::to_string(i)));
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams);
    const std::string before = test::fileContents(dataFile());
    const std::string csv = writeCsv("t.csv", "név\nÚj 1\nÚj 2\nÚj 3\nCsapat 5\n");
    const ImportRun r = run({"import-teams", csv, dir.path()});
    EXPECT_EQ(r.exitCode, 1) << allLines(r);
    const std::vector<std::string> expected = {
        "line 5: \"Csapat 5\" refused: the data file has this team already (team 5)",
        "teams in the data file: 28, to be added: 3, 31 in all, more than the 30 it holds: no team added, nothing "
        "written",
    };
    EXPECT_EQ(r.lines, expected) << allLines(r);
    EXPECT_EQ(test::fileContents(dataFile()), before);

    const std::string two = writeCsv("two.csv", "név\nÚj 1\nÚj 2\n");
    EXPECT_EQ(run({"import-teams", two, dir.path()}).exitCode, 0);
    EXPECT_EQ(teamsOf(dataFile()).size(), 30u);
}

// The folder's lock held by another program (a data entry running on it):
// nothing written; a dry run still tells what it would do.
TEST_F(DatafileImport, AFolderLockedByAnotherProgramIsNotWritten) {
    existingTeams({"Alma"});
    const std::string before = test::fileContents(dataFile());
    entry::FolderLock lock;
    std::string reason;
    ASSERT_EQ(lock.acquire(dir.path() + entry::LockFileName, reason), entry::LockOutcome::Held) << reason;
    const std::string csv = writeCsv("t.csv", "név\nBéka\n");
    const ImportRun r = run({"import-teams", csv, dir.path()});
    EXPECT_EQ(r.exitCode, 1) << allLines(r);
    EXPECT_NE(r.err.find("the lock file"), std::string::npos) << r.err;
    // The lock is waited for as for a save under way, then given up.
    EXPECT_NE(r.err.find("nothing added"), std::string::npos) << r.err;
    EXPECT_EQ(test::fileContents(dataFile()), before);
    EXPECT_EQ(run({"import-teams", "--dry-run", csv, dir.path()}).exitCode, 0);
}

TEST_F(DatafileImport, WrongInputAndCommandLines) {
    struct Case {
        const char* name;
        std::string csv;  // empty: no such file
        std::vector<std::string> extra;
        int exitCode;
        std::string err;  // a part of standard error
    };
    const Case cases[] = {
        {"no name column", "kapitány,tag1\nX,Y\n", {}, 1, "line 1: the header row names no column of the team name"},
        {"two name columns", "név;Csapat\nX;Y\n", {}, 1, "line 1: the columns \"név\" and \"Csapat\" both stand for "
                                                         "the team name"},
        {"a quote never closed", "név\n\"Alma\nBéka\n", {}, 1, "line 2: a field opened with a quote \" is never closed"},
        {"not UTF-8 (Excel's plain CSV in code page 1250)", "név\nB\xE9ka\n", {}, 1, "line 2 is not UTF-8 text"},
        {"no such CSV", "", {}, 1, "cannot open"},
        {"--dry-run twice", "név\n", {"--dry-run", "--dry-run"}, 2, "--dry-run given twice"},
        {"an unknown option", "név\n", {"--force"}, 2, "import-teams has no option --force"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string csv = c.csv.empty() ? dir.path() + "missing.csv" : writeCsv("t.csv", c.csv);
        std::vector<std::string> args = {"import-teams", csv, dir.path()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const ImportRun r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << allLines(r);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dataFile()));
    }
    EXPECT_EQ(run({"import-teams", dir.path() + "t.csv"}).exitCode, 2);
}

#ifndef _WIN32
// In Hungarian, the fields named as the roster screen labels them.
TEST_F(DatafileImport, SaysWhatItDidInHungarian) {
    existingTeams({"Alma"});
    const std::string csv = writeCsv("t.csv", "Csapat;Kapitány\nBéka;Egy nagyon hosszú nevű kapitány úr\nALMA;X\nCica;Y\n");
    const test::LanguageEnvironment language("hu_HU.UTF-8");
    const ImportRun r = run({"import-teams", csv, dir.path()});
    EXPECT_EQ(r.exitCode, 1) << allLines(r);
    const std::vector<std::string> expected = {
        "4. sor: \"Cica\" felvéve, 2. csapatként",
        "2. sor: \"Béka\" visszautasítva: Kapitány: 34 karakter hosszú, legfeljebb 30 fér el",
        "3. sor: \"ALMA\" visszautasítva: csak kis- és nagybetűben, ékezetben vagy szóközökben tér el az "
        "adatállomány 1. csapatától (\"Alma\")",
        "felvéve: 1, visszautasítva: 2; a(z) " + dataFile() + " csapatainak száma: 2",
    };
    EXPECT_EQ(r.lines, expected) << allLines(r);
}
#endif

// The header cells each field is known by, in any case, with or without
// accents, blanks and dots.
TEST(ImportTeamColumns, HungarianAndEnglishHeaderNames) {
    using datafile::TeamColumn;
    const std::pair<const char*, TeamColumn> cases[] = {
        {"név", TeamColumn::Name},         {"NÉV", TeamColumn::Name},          {"Nev", TeamColumn::Name},
        {"Csapat", TeamColumn::Name},      {"Csapatnév", TeamColumn::Name},    {"Csapat neve", TeamColumn::Name},
        {"Team name", TeamColumn::Name},   {"name", TeamColumn::Name},         {" Team ", TeamColumn::Name},
        {"Kapitány", TeamColumn::Captain}, {"KAPITÁNY", TeamColumn::Captain},  {"csapatkapitány", TeamColumn::Captain},
        {"Captain", TeamColumn::Captain},  {"tag1", TeamColumn::Member1},      {"Tag 2", TeamColumn::Member2},
        {"3. tag", TeamColumn::Member3},   {"Csapattag 4", TeamColumn::Member4}, {"member1", TeamColumn::Member1},
        {"Member 4", TeamColumn::Member4}, {"tag5", TeamColumn::Ignored},      {"tag", TeamColumn::Ignored},
        {"e-mail", TeamColumn::Ignored},   {"", TeamColumn::Ignored},          {"nevezés", TeamColumn::Ignored},
    };
    for (const auto& [header, column] : cases) {
        EXPECT_EQ(datafile::teamColumnOf(header), column) << header;
    }
}

// The CSV as both spreadsheets write it: the separator from the first line,
// quotes undone, line breaks in quotes kept, each record's first line.
TEST(ImportCsv, ReadsRecordsAsSpreadsheetsWriteThem) {
    struct Case {
        const char* name;
        std::string bytes;
        char separator;
        std::vector<std::pair<int, std::vector<std::string>>> records;
    };
    const Case cases[] = {
        {"commas, LF", "a,b\n1,2\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"semicolons, CR LF, a mark", "\xEF\xBB\xBF" "a;b\r\n1,5;2\r\n", ';', {{1, {"a", "b"}}, {2, {"1,5", "2"}}}},
        {"the separator in quotes does not count", "\"a;b;c\",d\n", ',', {{1, {"a;b;c", "d"}}}},
        {"quotes doubled, a line break in quotes", "\"x\"\"y\",\"1\n2\"\nz,w\n", ',',
         {{1, {"x\"y", "1\n2"}}, {3, {"z", "w"}}}},
        {"Excel's sep= line", "sep=;\na,b;c\n", ';', {{2, {"a,b", "c"}}}},
        {"no last line end, an empty last field", "a,b,", ',', {{1, {"a", "b", ""}}}},
        {"text after a closing quote", "\"a\"b,c\n", ',', {{1, {"ab", "c"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        datafile::CsvTable table;
        std::string error;
        ASSERT_TRUE(datafile::readCsv(c.bytes, table, error)) << error;
        EXPECT_EQ(table.separator, c.separator);
        ASSERT_EQ(table.records.size(), c.records.size());
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(table.records[i].line, c.records[i].first);
            EXPECT_EQ(table.records[i].fields, c.records[i].second);
        }
    }
}

}  // namespace
}  // namespace zk
