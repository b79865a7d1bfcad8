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
    return parsed.error.empty() && (parsed.options.watch || parsed.options.serve) && !parsed.options.help &&
           !parsed.options.version;
}

LoadedReport loadForReport(const ReportOptions& options) {
    LoadedReport loaded;
    const std::string path = dataFilePath(options.dataDirectory);
    if (!dataDirectoryFits(options.dataDirectory)) {
        loaded.failure = failure(ExitFailed, std::string(kProgram) + overlongDataDirectoryMessage(options.dataDirectory) + "\n");
        return loaded;
    }
    LoadResult load = loadCompetition(path);
    if (!load && load.error().isRuntimeError100()) {
        loaded.failure = failure(ReadErrorCode, "Runtime error " + std::to_string(ReadErrorCode) + "\n");
        return loaded;
    }
    if (!load) {
        loaded.failure = failure(ExitFailed, std::string(kProgram) + "cannot open the data file " + utf8::printable(path) +
                                                 ": " + load.error().reason() + "\n");
        return loaded;
    }
    loaded.competition = load.takeCompetition();
    scoreCompetition(*loaded.competition);
    return loaded;
}

std::string writeReport(Competition& competition, const ReportPage& page) {
    const ReportFormat& format = reportFormat(page.format);
    const std::unique_ptr<ReportWriter> writer = format.makeWriter();
    LineSink out(page.encoding, format.lineEnd);
    PageInfo info;
    info.refreshSeconds = page.refreshSeconds;
    info.madeAt = reportTime();
    info.lightScheme = page.light;
    info.served = page.served;

    if (!page.teams.empty()) {
        std::vector<TeamSheet> sheets;
        for (int team : page.teams) sheets.push_back(teamSheet(competition, team));
        writer->begin(out, competition, info);
        for (const TeamSheet& sheet : sheets) writer->teamSheet(out, sheet);
        writer->end(out);
        return out.bytes();
    }

    std::vector<int> lists;
    if (format.overallOnly) {
        lists.push_back(OverallList);
    } else if (page.list) {
        lists.push_back(*page.list);
    } else {
        for (int list = OverallList; list <= Days; ++list) lists.push_back(list);
    }
    // A page of every list goes on with every team's sheet, which the
    // names in its rankings link to. The sheets are made after the lists,
    // as the viewer's sheet would be opened after its rankings.
    info.sheetsFollow = format.sheetsFollow && !page.list;
    writer->begin(out, competition, info);
    for (int list : lists) writer->list(out, list, rowsOf(competition, list));
    if (info.sheetsFollow) {
        for (int team = 1; team <= competition.teamCount; ++team) writer->teamSheet(out, teamSheet(competition, team));
    }
    writer->end(out);
    return out.bytes();
}

ReportResult produceReport(const ReportOptions& options) {
    LoadedReport loaded = loadForReport(options);
    if (!loaded.competition) return loaded.failure;
    ReportPage page;
    page.format = options.format;
    page.encoding = options.encoding;
    page.list = options.list;
    page.refreshSeconds = options.refreshSeconds;
    page.light = options.light;
    if (options.team) {
        page.teams = findTeams(*loaded.competition, *options.team);
        if (page.teams.empty()) {
            return failure(ExitFailed, std::string(kProgram) + "no team named " + utf8::printable(*options.team) +
                                           " in " + utf8::printable(dataFilePath(options.dataDirectory)) + "\n");
        }
    }
    ReportResult result;
    result.encoding = options.encoding;
    result.out = writeReport(*loaded.competition, page);
    return result;
}

}  // namespace zk::report
