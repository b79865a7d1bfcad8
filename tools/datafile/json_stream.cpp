#include "json_stream.h"

#include "pretty_json_text.h"
#include "record_walk.h"

namespace zk::datafile {
namespace {

// The text goes to the stream in pieces of about this size.
constexpr std::size_t kFlushAt = 1 << 16;

}  // namespace

DataFileJsonWriter::DataFileJsonWriter(std::ostream& out) : out_(out) { buffer_.room(2 * kFlushAt); }

// The file's object: "competition" and the "teams" array, at depth 1; a
// team's object at depth 2.
void DataFileJsonWriter::competition(const CompetitionRecord& record0) {
    buffer_.append("{\n  \"competition\": ");
    PrettyJsonText text(buffer_, 1);
    text.beginObject(Element);
    writeCompetitionFields(text, record0);
    text.end();
    buffer_.append(",\n  \"teams\": [");
}

void DataFileJsonWriter::team(const TeamRecord& record) {
    buffer_.append(anyTeam_ ? ",\n    " : "\n    ");
    anyTeam_ = true;
    PrettyJsonText text(buffer_, 2);
    text.beginObject(Element);
    writeTeamFields(text, record);
    text.end();
    if (buffer_.size() >= kFlushAt) flush();
}

void DataFileJsonWriter::finish() {
    buffer_.append(anyTeam_ ? "\n  ]\n}\n" : "]\n}\n");
    flush();
}

void DataFileJsonWriter::flush() {
    out_.write(buffer_.text().data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace zk::datafile
