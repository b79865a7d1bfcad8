#include "support/competition_changes.h"

#include <cstddef>

namespace zk::test {

namespace {

class Comparison {
public:
    explicit Comparison(FieldNames& changed) : changed_(changed) {}

    template <typename T>
    void field(const std::string& name, const T& a, const T& b) {
        if (!(a == b)) changed_.insert(name);
    }
    void field(const std::string& name, const Real6& a, const Real6& b) {
        if (a.bytes() != b.bytes()) changed_.insert(name);
    }
    void field(const std::string& name, const Cp852Text& a, const Cp852Text& b) {
        if (a.bytes() != b.bytes()) changed_.insert(name);
    }

private:
    FieldNames& changed_;
};

std::string indexed(const char* array, int index) { return std::string(array) + "[" + std::to_string(index) + "]"; }

void compareTeams(Comparison& c, int i, const TeamRecord& a, const TeamRecord& b) {
    const std::string team = indexed("teams", i) + ".";
    c.field(team + "teamName", a.teamName, b.teamName);
    for (int p = 1; p <= PersonSlots; ++p) c.field(team + indexed("persons", p), a.persons[p], b.persons[p]);
    for (int d = 1; d <= Days; ++d) {
        const DayEntry& x = a.days[d];
        const DayEntry& y = b.days[d];
        const std::string e = team + indexed("days", d) + ".";
        c.field(e + "startTime", x.startTime, y.startTime);
        c.field(e + "finishTime", x.finishTime, y.finishTime);
        c.field(e + "waitTime", x.waitTime, y.waitTime);
        c.field(e + "runTime", x.runTime, y.runTime);
        c.field(e + "runSeconds", x.runSeconds, y.runSeconds);
        c.field(e + "tasksResult", x.tasksResult, y.tasksResult);
        c.field(e + "testResult", x.testResult, y.testResult);
        c.field(e + "captureResult", x.captureResult, y.captureResult);
        c.field(e + "vetel", x.vetel, y.vetel);
        c.field(e + "dayPlace", x.dayPlace, y.dayPlace);
        c.field(e + "completed", x.completed, y.completed);
        c.field(e + "disqualified", x.disqualified, y.disqualified);
        const DayScore& s = a.scores[d];
        const DayScore& t = b.scores[d];
        const std::string sc = team + indexed("scores", d) + ".";
        c.field(sc + "timePoints", s.timePoints, t.timePoints);
        c.field(sc + "tasksPoints", s.tasksPoints, t.tasksPoints);
        c.field(sc + "testPoints", s.testPoints, t.testPoints);
        c.field(sc + "capturePoints", s.capturePoints, t.capturePoints);
        c.field(sc + "dayPoints", s.dayPoints, t.dayPoints);
    }
    c.field(team + "frameGameResult", a.frameGameResult, b.frameGameResult);
    c.field(team + "frameGamePoints", a.frameGamePoints, b.frameGamePoints);
    c.field(team + "totalPoints", a.totalPoints, b.totalPoints);
    c.field(team + "overallPlace", a.overallPlace, b.overallPlace);
}

}  // namespace

FieldNames changedFields(const Competition& before, const Competition& after) {
    FieldNames changed;
    Comparison c(changed);
    for (int i = 0; i <= MaxTeams; ++i) compareTeams(c, i, before.teams[i], after.teams[i]);
    c.field("teamCount", before.teamCount, after.teamCount);
    c.field("terrain", before.terrain, after.terrain);
    for (int d = 1; d <= Days; ++d) {
        c.field(indexed("dayNames", d), before.dayNames[d], after.dayNames[d]);
        c.field(indexed("dayVetel", d), before.dayVetel[d], after.dayVetel[d]);
        const DayMaxima& m = before.dayMaxima[d];
        const DayMaxima& n = after.dayMaxima[d];
        const std::string maxima = indexed("dayMaxima", d) + ".";
        c.field(maxima + "timeMax", m.timeMax, n.timeMax);
        c.field(maxima + "tasksMax", m.tasksMax, n.tasksMax);
        c.field(maxima + "testMax", m.testMax, n.testMax);
        c.field(maxima + "captureMax", m.captureMax, n.captureMax);
        const DayBests& x = before.dayBests[d];
        const DayBests& y = after.dayBests[d];
        const std::string bests = indexed("dayBests", d) + ".";
        c.field(bests + "bestSeconds", x.bestSeconds, y.bestSeconds);
        c.field(bests + "bestTasks", x.bestTasks, y.bestTasks);
        c.field(bests + "bestTest", x.bestTest, y.bestTest);
        c.field(bests + "bestCapture", x.bestCapture, y.bestCapture);
    }
    c.field("frameGameMax", before.frameGameMax, after.frameGameMax);
    c.field("frameGameBest", before.frameGameBest, after.frameGameBest);
    c.field("dataDirectory", before.dataDirectory, after.dataDirectory);
    return changed;
}

std::string entryField(int team, int day, const char* field) {
    return indexed("teams", team) + "." + indexed("days", day) + "." + field;
}

std::string scoreField(int team, int day, const char* field) {
    return indexed("teams", team) + "." + indexed("scores", day) + "." + field;
}

std::string teamField(int team, const char* field) { return indexed("teams", team) + "." + field; }

FieldNames scoreFields(int team, int day) {
    FieldNames names;
    for (const char* f : {"timePoints", "tasksPoints", "testPoints", "capturePoints", "dayPoints"}) {
        names.insert(scoreField(team, day, f));
    }
    return names;
}

FieldNames bestFields(int day) {
    FieldNames names;
    for (const char* f : {"bestSeconds", "bestTasks", "bestTest", "bestCapture"}) {
        names.insert(indexed("dayBests", day) + "." + f);
    }
    return names;
}

}  // namespace zk::test
