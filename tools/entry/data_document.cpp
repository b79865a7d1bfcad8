#include "entry/data_document.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "data/competition.h"
#include "data/loader.h"
#include "data/record_fields.h"

namespace zk::entry {

void writeChangedFields(const TeamRecord& asRead, const TeamRecord& now, std::uint8_t* bytes) {
    const RecordBytes was = encodeRecord(asRead);
    const RecordBytes is = encodeRecord(now);
    if (was == is) return;
    for (const RecordField& field : RecordFields) {
        const std::uint8_t* before = was.data() + field.at;
        const std::uint8_t* after = is.data() + field.at;
        if (std::memcmp(before, after, field.width) == 0) continue;
        if (field.kind == FieldKind::Real6 && Real6::fromBytes(before) == Real6::fromBytes(after)) continue;
        std::memcpy(bytes + field.at, after, field.width);
    }
}

DataDocument DataDocument::fresh() {
    DataDocument document;
    initTeamRecord(document.record0_);
    const Real6 maximum = Real6::fromExtended(Extended(FreshDayMaximum));
    for (int d = 1; d <= Days; ++d) {
        DayScore& maxima = document.record0_.scores[d];
        maxima.timePoints = maximum;
        maxima.tasksPoints = maximum;
        maxima.testPoints = maximum;
        maxima.capturePoints = maximum;
    }
    document.record0AsRead_ = document.record0_;
    return document;
}

std::optional<DataDocument> DataDocument::fromBytes(const std::uint8_t* data, std::size_t size) {
    // The viewer's own loader decides whether the file is one.
    if (!loadCompetitionFromBytes(data, size)) return std::nullopt;

    DataDocument document;
    document.fromFile_ = true;
    document.asRead_.assign(data, data + size);
    decodeRecord(data, document.record0_);
    document.record0AsRead_ = document.record0_;
    const std::size_t records = size / RecordSize;
    const std::size_t teams = std::min<std::size_t>(records - 1, MaxTeams);
    document.teams_.reserve(MaxTeams);
    for (std::size_t i = 1; i <= teams; ++i) {
        Slot slot;
        decodeRecord(data + RecordSize * i, slot.record);
        slot.asRead = slot.record;
        slot.fileRecord = i;
        document.teams_.push_back(slot);
    }
    const std::size_t read = RecordSize * (teams + 1);
    document.unreadTail_.assign(data + read, data + size);
    return document;
}

int DataDocument::addTeam(const TeamRecord& record) {
    if (teams_.size() >= static_cast<std::size_t>(MaxTeams)) return 0;
    Slot slot;
    slot.record = record;
    teams_.push_back(slot);
    return teamCount();
}

void DataDocument::removeTeam(int number) {
    teams_.erase(teams_.begin() + (number - 1));
    unreadTail_.clear();
}

std::vector<std::uint8_t> DataDocument::bytes() const {
    std::vector<std::uint8_t> out(RecordSize * (teams_.size() + 1) + unreadTail_.size());
    std::uint8_t* record = out.data();
    if (fromFile_) {
        std::memcpy(record, asRead_.data(), RecordSize);
        writeChangedFields(record0AsRead_, record0_, record);
    } else {
        encodeRecord(record0_, record);
    }
    for (const Slot& slot : teams_) {
        record += RecordSize;
        if (slot.fileRecord != 0) {
            std::memcpy(record, asRead_.data() + RecordSize * slot.fileRecord, RecordSize);
            writeChangedFields(slot.asRead, slot.record, record);
        } else {
            encodeRecord(slot.record, record);
        }
    }
    std::copy(unreadTail_.begin(), unreadTail_.end(), record + RecordSize);
    return out;
}

std::vector<TeamRecord> DataDocument::teamsAsRead() const {
    std::vector<TeamRecord> teams;
    if (!fromFile_) return teams;
    const std::size_t count = std::min<std::size_t>(asRead_.size() / RecordSize - 1, MaxTeams);
    teams.resize(count);
    for (std::size_t i = 0; i < count; ++i) decodeRecord(asRead_.data() + RecordSize * (i + 1), teams[i]);
    return teams;
}

void DataDocument::arrange(const CompetitionRecord& record0, const std::vector<Arranged>& teams) {
    record0_ = record0;
    const bool removed = teams_.size() > teams.size();
    std::vector<Slot> slots;
    slots.reserve(MaxTeams);
    const std::size_t inFile = fromFile_ ? asRead_.size() / RecordSize - 1 : 0;
    for (const Arranged& team : teams) {
        Slot slot;
        slot.record = team.record;
        if (team.fileRecord >= 1 && team.fileRecord <= inFile) {
            slot.fileRecord = team.fileRecord;
            decodeRecord(asRead_.data() + RecordSize * team.fileRecord, slot.asRead);
        }
        slots.push_back(slot);
    }
    teams_ = std::move(slots);
    if (removed) unreadTail_.clear();
}

std::vector<std::size_t> DataDocument::origins() const {
    std::vector<std::size_t> records;
    for (const Slot& slot : teams_) records.push_back(slot.fileRecord);
    return records;
}

void DataDocument::savedAs(std::vector<std::uint8_t> saved) {
    asRead_ = std::move(saved);
    fromFile_ = true;
    decodeRecord(asRead_.data(), record0AsRead_);
    for (std::size_t i = 0; i < teams_.size(); ++i) {
        teams_[i].fileRecord = i + 1;
        decodeRecord(asRead_.data() + RecordSize * (i + 1), teams_[i].asRead);
    }
}

}  // namespace zk::entry
