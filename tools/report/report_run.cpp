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
        return failure(ExitFailed, std::string(kProgram) + cannotOpenDataFileMessage(path, load.error().reason()) + "\n");
    }
    const std::unique_ptr<Competition> loaded = load.takeCompetition();
    scoreCompetition(*loaded);

    const ReportFormat& format = reportFormat(options.format);
    const std::unique_ptr<ReportWriter> writer = format.makeWriter();
    writer->configure(options);
    result.encoding = options.encoding;
    LineSink out(options.encoding, format.lineEnd);
    PageInfo page;
    page.refreshSeconds = options.refreshSeconds;
    page.madeAt = reportTime();
    page.lightScheme = options.light;

    if (options.team) {
        const TeamChoice choice = chooseTeam(*loaded, *options.team);
        if (choice.outcome != TeamChoice::Outcome::Found) {
            return failure(ExitFailed, std::string(kProgram) + teamRefusal(*loaded, *options.team, path, choice) + "\n");
        }
        const TeamSheet sheet = teamSheet(*loaded, choice.positions.front());
        writer->begin(out, *loaded, page);
        writer->teamSheet(out, sheet);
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
