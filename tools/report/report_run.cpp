#include "report/report_run.h"

#include <memory>

#include "data/loader.h"
#include "report/file_change.h"
#include "report/ranking_rows.h"
#include "report/report_time.h"
#include "report/report_format.h"
#include "report/report_options.h"
#include "report/team_lookup.h"
#include "report/team_sheet.h"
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
    const std::string dataFile = dataFilePath(options.dataDirectory);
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
    const std::string path = dataFilePath(options.dataDirectory);
    if (!dataDirectoryFits(options.dataDirectory)) {
        return failure(ExitFailed, std::string(kProgram) + overlongDataDirectoryMessage(options.dataDirectory) + "\n");
    }
    LoadResult load = loadCompetition(path);
    if (!load && load.error().isRuntimeError100()) {
        return failure(ReadErrorCode, "Runtime error " + std::to_string(ReadErrorCode) + "\n");
    }
    if (!load) {
        return failure(ExitFailed, std::string(kProgram) + "cannot open the data file " + utf8::printable(path) +
                                       ": " + load.error().reason() + "\n");
    }
    const std::unique_ptr<Competition> loaded = load.takeCompetition();
    scoreCompetition(*loaded);

    const ReportFormat& format = reportFormat(options.format);
    const std::unique_ptr<ReportWriter> writer = format.makeWriter();
    result.encoding = options.encoding;
    LineSink out(options.encoding, format.lineEnd);
    PageInfo page;
    page.refreshSeconds = options.refreshSeconds;
    page.madeAt = reportTime();
    page.lightScheme = options.light;

    if (options.team) {
        const std::vector<int> teams = findTeams(*loaded, *options.team);
        if (teams.empty()) {
            return failure(ExitFailed, std::string(kProgram) + "no team named " + utf8::printable(*options.team) +
                                           " in " + utf8::printable(path) + "\n");
        }
        std::vector<TeamSheet> sheets;
        for (int team : teams) sheets.push_back(teamSheet(*loaded, team));
        writer->begin(out, *loaded, page);
        for (const TeamSheet& sheet : sheets) writer->teamSheet(out, sheet);
        writer->end(out);
        result.out = out.bytes();
        return result;
    }

    std::vector<int> lists;
    if (format.overallOnly) {
        lists.push_back(OverallList);
    } else if (options.list) {
        lists.push_back(*options.list);
    } else {
        for (int list = OverallList; list <= Days; ++list) lists.push_back(list);
    }
    // A page of every list goes on with every team's sheet, which the
    // names in its rankings link to. The sheets are made after the lists,
    // as the viewer's sheet would be opened after its rankings.
    page.sheetsFollow = format.sheetsFollow && !options.list;
    writer->begin(out, *loaded, page);
    for (int list : lists) writer->list(out, list, rowsOf(*loaded, list));
    if (page.sheetsFollow) {
        for (int team = 1; team <= loaded->teamCount; ++team) writer->teamSheet(out, teamSheet(*loaded, team));
    }
    writer->end(out);
    result.out = out.bytes();
    return result;
}

}  // namespace zk::report
