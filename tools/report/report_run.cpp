#include "report/report_run.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "data/loader.h"
#include "report/csv_report.h"
#include "report/file_change.h"
#include "report/html_report.h"
#include "report/ranking_rows.h"
#include "report/report_options.h"
#include "report/team_lookup.h"
#include "report/team_sheet.h"
#include "report/text_report.h"
#include "scoring/score_competition.h"
#include "shared/atomic_file.h"
#include "shell/data_directory_argument.h"
#include "text/printable.h"

namespace zk::report {
namespace {

constexpr std::string_view kProgram = "zerkam15-report: ";

ReportResult failure(int code, std::string message) {
    ReportResult result;
    result.exitCode = code;
    result.err = message;
    return result;
}

// The lists and sheets are made one after the other on the one competition,
// each through its screen's step, which brings the values it shows up to
// date. What a step writes (the day scores and totals again, the places)
// enters no other list's or sheet's values, so each shows what its screen
// would right after start-up.
std::vector<RankingRow> rowsOf(Competition& competition, int list) {
    return list == OverallList ? overallRanking(competition) : dayRanking(competition, list);
}

struct ListWriters {
    void (*overall)(LineSink&, const std::vector<RankingRow>&);
    void (*day)(LineSink&, int, const std::vector<RankingRow>&);
};

ListWriters writersOf(OutputFormat format) {
    switch (format) {
        case OutputFormat::Csv: return {writeCsvOverallRanking, writeCsvDayRanking};
        case OutputFormat::Html: return {writeHtmlOverallRanking, writeHtmlDayRanking};
        case OutputFormat::Text: break;
    }
    return {writeTextOverallRanking, writeTextDayRanking};
}

void writeList(LineSink& out, OutputFormat format, Competition& competition, int list) {
    const std::vector<RankingRow> rows = rowsOf(competition, list);
    const ListWriters writers = writersOf(format);
    if (list == OverallList) {
        writers.overall(out, rows);
    } else {
        writers.day(out, list, rows);
    }
}

}  // namespace

ReportResult runReport(const std::vector<std::string>& args, std::string_view version) {
    return runReport(parseReportOptions(args), version);
}

ReportResult runReport(const ParsedOptions& parsed, std::string_view version) {
    if (!parsed.error.empty()) {
        return failure(ExitUsage, std::string(kProgram) + parsed.error + "\n" + usageText());
    }
    const ReportOptions& options = parsed.options;
    ReportResult result;
    if (options.help) {
        result.out = usageText();
        return result;
    }
    if (options.version) {
        result.out = versionText(version);
        return result;
    }
    result = produceReport(options);
    if (result.exitCode != ExitDone || !options.output) return result;
    // The data file is only read, also when --output names it.
    const std::string dataFile = options.dataDirectory + std::string(DataFileName);
    const FileState target = fileState(*options.output);
    const FileState data = fileState(dataFile);
    if (target.exists && target.volume == data.volume && target.identity == data.identity) {
        return failure(ExitFailed, std::string(kProgram) + "the output " + utf8::printable(*options.output) +
                                       " is the data file, which is only read\n");
    }
    std::string error;
    if (!tools::writeFileAtomically(*options.output, result.out, error)) {
        return failure(ExitFailed, std::string(kProgram) + error + "\n");
    }
    result.out.clear();
    return result;
}

bool keepsWatching(const ParsedOptions& parsed) {
    return parsed.error.empty() && parsed.options.watch && !parsed.options.help && !parsed.options.version;
}

ReportResult produceReport(const ReportOptions& options) {
    ReportResult result;
    const std::string path = options.dataDirectory + std::string(DataFileName);
    auto loaded = std::make_unique<Competition>();
    if (!dataDirectoryFits(options.dataDirectory)) {
        return failure(ExitFailed, std::string(kProgram) + overlongDataDirectoryMessage(options.dataDirectory) + "\n");
    }
    loaded->dataDirectory = options.dataDirectory;
    errno = 0;
    const LoadResult load = loadCompetition(*loaded);
    const int openError = errno;
    if (load == LoadResult::CannotOpen) {
        const std::string reason = openError != 0 ? std::strerror(openError) : "not a regular file";
        return failure(ExitFailed, std::string(kProgram) + "cannot open the data file " + utf8::printable(path) +
                                       ": " + reason + "\n");
    }
    if (load == LoadResult::ReadError) {
        return failure(ReadErrorCode, "Runtime error " + std::to_string(ReadErrorCode) + "\n");
    }
    scoreCompetition(*loaded);

    const bool csv = options.format == OutputFormat::Csv;
    const bool html = options.format == OutputFormat::Html;
    result.encoding = options.encoding;
    LineSink out(options.encoding, csv ? CsvLineEnd : std::string_view("\n"));

    if (options.team) {
        const std::vector<int> teams = findTeams(*loaded, *options.team);
        if (teams.empty()) {
            return failure(ExitFailed, std::string(kProgram) + "no team named " + utf8::printable(*options.team) +
                                           " in " + utf8::printable(path) + "\n");
        }
        std::vector<TeamSheet> sheets;
        for (int team : teams) sheets.push_back(teamSheet(*loaded, team));
        if (csv) {
            writeCsvTeamSheets(out, sheets);
        } else if (html) {
            writeHtmlPageStart(out, *loaded, options.refreshSeconds);
            for (const TeamSheet& sheet : sheets) writeHtmlTeamSheet(out, sheet);
            writeHtmlPageEnd(out);
        } else {
            writeTextHeader(out, *loaded);
            for (const TeamSheet& sheet : sheets) {
                out.blank();
                writeTextTeamSheet(out, sheet);
            }
        }
        result.out = out.bytes();
        return result;
    }

    std::vector<int> lists;
    if (options.list) {
        lists.push_back(*options.list);
    } else {
        for (int list = OverallList; list <= Days; ++list) lists.push_back(list);
    }
    if (html) {
        writeHtmlPageStart(out, *loaded, options.refreshSeconds);
        for (int list : lists) writeList(out, options.format, *loaded, list);
        writeHtmlPageEnd(out);
        result.out = out.bytes();
        return result;
    }
    if (!csv) writeTextHeader(out, *loaded);
    for (std::size_t k = 0; k < lists.size(); ++k) {
        if (!csv || k > 0) out.blank();
        writeList(out, options.format, *loaded, lists[k]);
    }
    result.out = out.bytes();
    return result;
}

}  // namespace zk::report
