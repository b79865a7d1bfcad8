#pragma once
// The JSON of a whole data file written as it is read, one record at a time:
// the same bytes as dataFileToJson(...).dump(2) and a line end, while never
// holding more than one record and a buffer of text.

#include <ostream>

#include "data/records.h"
#include "pretty_json_text.h"

namespace zk::datafile {

class DataFileJsonWriter {
public:
    explicit DataFileJsonWriter(std::ostream& out);

    // Record 0 first, then each team in turn, then finish.
    void competition(const CompetitionRecord& record0);
    void team(const TeamRecord& record);
    void finish();
    // Hands the text so far to the stream.
    void flush();

private:
    std::ostream& out_;
    TextBuffer buffer_;
    bool anyTeam_ = false;
};

}  // namespace zk::datafile
