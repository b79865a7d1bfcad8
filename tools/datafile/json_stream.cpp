#include "json_stream.h"

#include <string>

#include "record_json.h"

namespace zk::datafile {
namespace {

// A value printed with an indent of 2, moved right by depth levels: every
// line after the first gains the blanks. A line end inside the JSON is
// always between values, never inside a text (there it is "\n").
std::string nested(const Json& value, std::size_t depth) {
    const std::string text = value.dump(2);
    const std::string blanks(2 * depth, ' ');
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        out.append(text, from, at + 1 - from);
        out += blanks;
        from = at + 1;
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

void DataFileJsonWriter::competition(const CompetitionRecord& record0) {
    out_ << "{\n  \"competition\": " << nested(competitionToJson(record0), 1) << ",\n  \"teams\": [";
}

void DataFileJsonWriter::team(const TeamRecord& record) {
    out_ << (anyTeam_ ? ",\n    " : "\n    ") << nested(teamToJson(record), 2);
    anyTeam_ = true;
}

void DataFileJsonWriter::finish() { out_ << (anyTeam_ ? "\n  ]\n}\n" : "]\n}\n"); }

}  // namespace zk::datafile
