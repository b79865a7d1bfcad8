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
#include "files/atomic_file.h"
#include "shell/data_directory_argument.h"
#include "text/cp852.h"
#include "text/messages.h"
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

std::string teamName(const Competition& competition, int position) {
    return utf8::printable(cp852::toUtf8(competition.teams[position].teamName.text()));
}

// "#3 "Zebra", #4 "Zebra"": the teams by number and name, quoted so that
// blanks around a name show.
std::string numberedTeams(const Competition& competition, const std::vector<int>& positions) {
    std::string text;
    for (int position : positions) {
        if (!text.empty()) text += ", ";
        text += "#" + std::to_string(position) + " \"" + teamName(competition, position) + "\"";
    }
    return text;
}

// Why --team found no one team in the data file at path.
std::string teamRefusal(const Competition& competition, const std::string& wanted, const std::string& path,
                        const TeamChoice& choice) {
    const std::string name = utf8::printable(wanted);
    switch (choice.outcome) {
        case TeamChoice::Outcome::Found:
            break;
        case TeamChoice::Outcome::Ambiguous:
            return fillIn(tr("{0} teams match {1} in {2}: {3}; choose one by its number, as --team \"#{4}\""),
                          {std::to_string(choice.positions.size()), name, utf8::printable(path),
                           numberedTeams(competition, choice.positions), std::to_string(choice.positions.front())});
        case TeamChoice::Outcome::NoSuchNumber:
            return competition.teamCount == 0
                       ? fillIn(tr("no team {0} in {1}: it has no teams"), {name, utf8::printable(path)})
                       : fillIn(tr("no team {0} in {1}: its teams are #1 to #{2}"),
                                {name, utf8::printable(path), std::to_string(competition.teamCount)});
        case TeamChoice::Outcome::NotFound:
            break;
    }
    const std::string refusal = fillIn(tr("no team named {0} in {1}"), {name, utf8::printable(path)});
    if (choice.suggestions.empty()) return refusal;
    std::string names;
    for (std::size_t k = 0; k < choice.suggestions.size(); ++k) {
        if (k > 0) names += k + 1 == choice.suggestions.size() ? tr(" or ") : ", ";
        names += teamName(competition, choice.suggestions[k]);
    }
    return refusal + "; " + fillIn(tr("did you mean {0}?"), {names});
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
        return failure(ExitFailed, std::string(kProgram) +
                                       fillIn(tr("the output {0} is the data file, which is only read"),
                                              {utf8::printable(*options.output)}) +
                                       "\n");
    }
    std::string error;
    if (!files::writeFileAtomically(*options.output, result.out, error)) {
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
        // Decided by the argument alone, before anything is read: a wrong
        // command line, as in every program.
        loaded.failure = failure(ExitUsage, std::string(kProgram) + overlongDataDirectoryMessage(options.dataDirectory) + "\n");
        return loaded;
    }
    LoadResult load = loadCompetition(path);
    if (!load && load.error().isRuntimeError100()) {
        loaded.failure = failure(ReadErrorCode, "Runtime error " + std::to_string(ReadErrorCode) + "\n");
        return loaded;
    }
    if (!load) {
        loaded.failure =
            failure(ExitFailed, std::string(kProgram) + cannotOpenDataFileMessage(path, load.error().reason()) + "\n");
        return loaded;
    }
    loaded.competition = load.takeCompetition();
    scoreCompetition(*loaded.competition);
    return loaded;
}

std::string writeReport(Competition& competition, const ReportPage& page) {
    const ReportFormat& format = reportFormat(page.format);
    const std::unique_ptr<ReportWriter> writer = format.makeWriter();
    ReportOptions formatOptions;
    formatOptions.csvDialect = page.csvDialect;
    writer->configure(formatOptions);
    LineSink out(page.encoding, format.lineEnd);
    PageInfo info;
    info.refreshSeconds = page.refreshSeconds;
    info.madeAt = reportTime();
    info.lightScheme = page.light;
    info.served = page.served;
    info.decimalComma = !page.decimalPoint;
    info.liveState = page.liveState;
    info.backLink = page.backLink;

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
    info.sheetsFollow = format.sheetsFollow && !page.list && !page.sheetsApart;
    if (info.sheetsFollow) info.teamLinks = TeamLinks::OnPage;
    if (page.sheetsApart && !page.list) info.teamLinks = TeamLinks::ServedPages;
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
    page.csvDialect = options.csvDialect;
    page.decimalPoint = options.decimalPoint;
    if (options.team) {
        const TeamChoice choice = chooseTeam(*loaded.competition, *options.team);
        if (choice.outcome != TeamChoice::Outcome::Found) {
            return failure(ExitFailed, std::string(kProgram) +
                                           teamRefusal(*loaded.competition, *options.team,
                                                       dataFilePath(options.dataDirectory), choice) +
                                           "\n");
        }
        page.teams = {choice.positions.front()};
    }
    ReportResult result;
    result.encoding = options.encoding;
    result.out = writeReport(*loaded.competition, page);
    return result;
}

}  // namespace zk::report
