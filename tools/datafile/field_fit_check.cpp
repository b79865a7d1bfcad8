#include "field_fit_check.h"

#include <array>
#include <memory>

#include "check.h"
#include "data/competition.h"
#include "data/loader.h"
#include "data/record_layout.h"
#include "scoring/score_competition.h"
#include "results/number_fields.h"
#include "results/summary_items.h"
#include "text/cp852.h"
#include "text/messages.h"
#include "values/clock_times.h"
#include "values/number_texts.h"

namespace zk::datafile {
namespace {

// Which file record each position of the name-ordered table came from: the
// first record not yet taken whose contents are the same. Records that are
// the same give the same lines, so which of them is named first is of no
// account.
std::array<int, MaxTeams + 1> fileRecordOf(const Competition& c, const std::uint8_t* bytes) {
    std::array<int, MaxTeams + 1> record{};
    std::array<bool, MaxTeams + 1> taken{};
    for (int p = 1; p <= c.teamCount; ++p) {
        const RecordBytes table = encodeRecord(c.teams[static_cast<std::size_t>(p)]);
        for (int k = 1; k <= c.teamCount; ++k) {
            if (taken[static_cast<std::size_t>(k)]) continue;
            TeamRecord fromFile;
            decodeRecord(bytes + RecordSize * static_cast<std::size_t>(k), fromFile);
            if (encodeRecord(fromFile) == table) {
                record[static_cast<std::size_t>(p)] = k;
                taken[static_cast<std::size_t>(k)] = true;
                break;
            }
        }
    }
    return record;
}

// The running time is derived anew by the day sheet from three acceptable
// times, checked as their 8-character fields give them back; otherwise the
// stored one is shown.
bool runTimeDerived(const DayEntry& entry) {
    for (const TimeText* t : {&entry.startTime, &entry.finishTime, &entry.waitTime}) {
        std::string shown(t->text().bytes());
        shown.resize(layout::TimeCapacity, ' ');
        if (!checkTime(shown).valid) return false;
    }
    return true;
}

// The record field behind an item of the team overall sheet.
const char* fieldOf(const SummaryItem& item) {
    switch (item.dimension) {
        case SummaryDimension::Time: return "timePoints";
        case SummaryDimension::Tasks: return "tasksPoints";
        case SummaryDimension::Capture: return "capturePoints";
        case SummaryDimension::FrameGame: break;
    }
    return "frameGamePoints";
}

std::string weighted(const std::string& field, const SummaryItem& item) {
    return field + " x " + std::string(item.factor.bytes());
}

class FieldFit {
public:
    explicit FieldFit(const Competition& c) : c_(c) {}

    std::vector<std::string> run(const std::array<int, MaxTeams + 1>& fileRecord) {
        for (int d = 1; d <= Days; ++d) checkDay(d);
        for (int k = 1; k <= c_.teamCount; ++k) {
            for (int p = 1; p <= c_.teamCount; ++p) {
                if (fileRecord[static_cast<std::size_t>(p)] == k) checkTeam(k, p);
            }
        }
        return lines_;
    }

private:
    void wider(const std::string& who, const std::string& field, const std::string& value, std::size_t width,
               const std::string& where) {
        lines_.push_back(fillIn(tr("{0}, {1}: {2} does not fit the {3} columns of {4}; the viewer shows {5}"),
                                {who, field, value, std::to_string(width), where, overflowText(width)}));
    }

    void points(const std::string& who, const std::string& field, const Real6& value, const std::string& where) {
        if (!wholePartFits(value, fields::Points)) wider(who, field, exactPointsText(value), fields::Points, where);
    }

    void number(const std::string& who, const std::string& field, std::int64_t value, std::size_t width,
                const std::string& where) {
        const std::string text = std::to_string(value);
        if (text.size() > width) wider(who, field, text, width, where);
    }

    void checkDay(int d) {
        const std::string day = dayLabel(record0Label(), d);
        const DayMaxima& m = c_.dayMaxima[static_cast<std::size_t>(d)];
        const std::pair<const char*, std::int32_t> maxima[] = {
            {"timePoints", m.timeMax}, {"capturePoints", m.captureMax}, {"tasksPoints", m.tasksMax},
            {"testPoints", m.testMax}};
        for (const auto& [field, maximum] : maxima) {
            number(day, fillIn(tr("{0} (maximum)"), {field}), maximum, fields::DaySheetMaximum,
                   tr("the day sheet and the basic data screen"));
        }
        // The team overall sheet's 5 columns of weighted maxima.
        for (const SummaryItem& item : summaryItems()) {
            if (item.day != d) continue;
            const Real6 weightedMax = weightedMaximum(c_, item);
            if (!wholePartFits(weightedMax, fields::SummaryMaximum)) {
                wider(day, weighted(fillIn(tr("{0} (maximum)"), {fieldOf(item)}), item), exactPointsText(weightedMax),
                      fields::SummaryMaximum, tr("the team overall sheet"));
            }
        }

        // The bests have rows only on a day with a running time maximum.
        if (m.timeMax <= 0) return;
        const std::string best = fillIn(tr("day {0}, bestSeconds"), {std::to_string(d)});
        const std::int32_t seconds = c_.dayBests[static_cast<std::size_t>(d)].bestSeconds;
        number(best, tr("best"), seconds, fields::DaySheetNumber, tr("the day sheet"));
        const std::string clock = secondsToTime(seconds);
        if (clock.size() > fields::DaySheetNumber) {
            wider(best, tr("as a time"), clock, fields::DaySheetNumber, tr("the day sheet"));
        }
    }

    void checkTeam(int fileRecord, int position) {
        const TeamRecord& r = c_.teams[static_cast<std::size_t>(position)];
        const std::string who = teamLabel(fileRecord, r.teamName.text());
        for (int d = 1; d <= Days; ++d) {
            const std::string day = dayLabel(who, d);
            const DayScore& s = r.scores[static_cast<std::size_t>(d)];
            const std::string sheets = tr("the day sheet and the team overall sheet");
            points(day, "timePoints", s.timePoints, sheets);
            points(day, "capturePoints", s.capturePoints, sheets);
            points(day, "tasksPoints", s.tasksPoints, sheets);
            points(day, "testPoints", s.testPoints, tr("the day sheet"));
            points(day, "dayPoints", s.dayPoints, tr("the day sheet, the day ranking and the report"));
            const DayEntry& e = r.days[static_cast<std::size_t>(d)];
            if (!runTimeDerived(e)) {
                number(day, "runSeconds", e.runSeconds, fields::DaySheetNumber, tr("the day sheet"));
            }
            number(day, "vetel", e.vetel, fields::RankingVetel, tr("the day ranking"));
        }
        points(who, "frameGamePoints", r.frameGamePoints, tr("the team overall sheet"));
        // A weighted value wider than its field where the brought one fits.
        for (const SummaryItem& item : summaryItems()) {
            if (!wholePartFits(broughtPoints(r, item), fields::Points)) continue;
            const std::string where = item.day == 0 ? who : dayLabel(who, item.day);
            points(where, weighted(fieldOf(item), item), weightedPoints(r, item), tr("the team overall sheet"));
        }
        points(who, "totalPoints", r.totalPoints, tr("the overall ranking, the team overall sheet and the report"));
        points(who, "totalPoints / 5", totalOutOfHundred(r), tr("the team overall sheet and the report"));
    }

    const Competition& c_;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> numbersWiderThanTheirFields(const std::uint8_t* bytes, std::size_t size) {
    LoadResult load = loadCompetitionFromBytes(bytes, size);
    if (!load) return {};
    const std::unique_ptr<Competition> competition = load.takeCompetition();
    const std::array<int, MaxTeams + 1> fileRecord = fileRecordOf(*competition, bytes);
    scoreCompetition(*competition);
    return FieldFit(*competition).run(fileRecord);
}

}  // namespace zk::datafile
