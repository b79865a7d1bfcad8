// The overall ranking adds each team's frame game points as stored in the
// file until the team's day-4 sheet computes them from the frame game
// results (the designed behaviour). Where the two differ, the ranking
// changes once that sheet has been viewed: the check computes both with the
// viewer's own scoring.

#include "frame_game_check.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "check.h"
#include "data/loader.h"
#include "record_json.h"
#include "results/ranking_lines.h"
#include "scoring/overall_scores.h"
#include "text/messages.h"
#include "values/number_texts.h"

namespace zk::datafile {
namespace {

std::string shown(const Real6& points) { return trimSpaces(pointsText(points)); }

// The loader sorts the teams by name; their numbers in the file, for the
// messages, by their records as loaded and not yet scored (teams alike are
// told apart by taking each number once).
std::vector<int> fileNumbers(const Competition& competition, const std::vector<std::uint8_t>& head) {
    std::vector<int> numbers(competition.teamCount + 1u, 0);
    std::vector<bool> taken(competition.teamCount + 1u, false);
    for (int p = 1; p <= competition.teamCount; ++p) {
        const RecordBytes loaded = encodeRecord(competition.teams[static_cast<std::size_t>(p)]);
        for (int f = 1; f <= competition.teamCount; ++f) {
            TeamRecord inFile;
            decodeRecord(head.data() + RecordSize * static_cast<std::size_t>(f), inFile);
            if (!taken[static_cast<std::size_t>(f)] && encodeRecord(inFile) == loaded) {
                taken[static_cast<std::size_t>(f)] = true;
                numbers[static_cast<std::size_t>(p)] = f;
                break;
            }
        }
    }
    return numbers;
}

}  // namespace

std::vector<std::string> frameGameFindings(const std::vector<std::uint8_t>& head) {
    // By the team's number in the file, as the other findings.
    std::vector<std::pair<int, std::string>> numbered;
    std::vector<std::string> findings;
    LoadResult load = loadCompetitionFromBytes(head.data(), head.size());
    if (!load) return findings;
    const std::unique_ptr<Competition> before = load.takeCompetition();
    const std::vector<int> numbers = fileNumbers(*before, head);
    // The overall ranking as it stands after start-up.
    updateOverallRanking(*before);
    computeFrameGameBest(*before);

    auto after = std::make_unique<Competition>();
    for (int i = 1; i <= before->teamCount; ++i) {
        // The ranking after this team's day-4 sheet, the first one viewed.
        *after = *before;
        computeFrameGamePoints(*after, i);
        updateOverallRanking(*after);
        const TeamRecord& was = before->teams[static_cast<std::size_t>(i)];
        const TeamRecord& is = after->teams[static_cast<std::size_t>(i)];
        const bool shownDiffers = shown(was.frameGamePoints) != shown(is.frameGamePoints);
        const bool placeDiffers = was.overallPlace != is.overallPlace;
        if (!shownDiffers && !placeDiffers) continue;
        const char* message =
            placeDiffers
                ? tr("{0}, frameGamePoints: {1} stored, {2} on its day-4 sheet (frame game {3}, best {4}); the "
                     "overall ranking uses the stored points until that sheet is viewed, then the team's total goes "
                     "from {5} to {6} and its place from {7} to {8}")
                : tr("{0}, frameGamePoints: {1} stored, {2} on its day-4 sheet (frame game {3}, best {4}); the "
                     "overall ranking uses the stored points until that sheet is viewed, then the team's total goes "
                     "from {5} to {6}");
        std::string line = fillIn(
            message, {dayLabel(teamLabel(numbers[static_cast<std::size_t>(i)], was.teamName.text()), 4),
                      real6Text(was.frameGamePoints), real6Text(is.frameGamePoints),
                      std::to_string(was.frameGameResult), std::to_string(after->frameGameBest),
                      shown(was.totalPoints), shown(is.totalPoints), std::to_string(was.overallPlace),
                      std::to_string(is.overallPlace)});
        numbered.emplace_back(numbers[static_cast<std::size_t>(i)], std::move(line));
    }
    std::sort(numbered.begin(), numbered.end());
    for (auto& [number, line] : numbered) findings.push_back(std::move(line));
    return findings;
}

}  // namespace zk::datafile
