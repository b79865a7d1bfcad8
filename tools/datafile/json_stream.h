#pragma once
// The JSON of a whole data file written as it is read, one record at a time:
// the same bytes as dataFileToJson(...).dump(2) and a line end, without
// ever holding more than one record.

#include <ostream>

#include "data/records.h"

namespace zk::datafile {

class DataFileJsonWriter {
public:
    explicit DataFileJsonWriter(std::ostream& out) : out_(out) {}

    // Record 0 first, then each team in turn, then finish.
    void competition(const CompetitionRecord& record0);
    void team(const TeamRecord& record);
    void finish();

private:
    std::ostream& out_;
    bool anyTeam_ = false;
};

}  // namespace zk::datafile
