/*
 * Writes and reads a journal of saves, one JSON entry per line, where an entry carries a checksum
 * of its own text and the sum of the entry before it. For writing, tailOf condenses a parsed
 * journal into a Tail, from which saveLine or markLine makes the next line. For reading,
 * parseJournal checks sums and order, agreementOf and savesSince place a data file's digest among
 * the saves, and fileAfterEntry replays records to rebuild a past file. A mark is an entry saying
 * that a given save did not reach the data file, so these functions discount that save.
 */
#include "journal/journal.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "data/records.h"
#include "journal/sha256.h"
#include "text/cp852.h"
#include "text/messages.h"

namespace zk::journal {
namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters. A rest of two bytes ends in one '=', a rest of one byte in
// two: "M" gives "TQ==".
std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += rest == 2 ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Strict: the length must be a multiple of 4 and nothing but '=' may follow a '='. An empty text
// succeeds with empty out; after a failure out may hold part of the bytes.
bool unbase64(std::string_view text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    unsigned v = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            // '=' may stand only in the last two places: at 6 and 7 of 8 characters.
            if (i + 2 < text.size()) return false;
            ++padding;
            v <<= 6;
            bits += 6;
        } else {
            if (padding > 0) return false;
            const char* at = std::char_traits<char>::find(kBase64, 64, c);
            if (at == nullptr) return false;
            v = v << 6 | static_cast<unsigned>(at - kBase64);
            bits += 6;
        }
        if (bits == 24) {
            out += static_cast<char>(v >> 16);
            out += static_cast<char>((v >> 8) & 255);
            out += static_cast<char>(v & 255);
            v = 0;
            bits = 0;
        }
    }
    // Padding was decoded as zero bits to fill its group, so those bytes are cut off here: "TQ=="
    // decodes to three bytes and keeps one.
    out.resize(out.size() - padding);
    return true;
}

// k must be below chunkCount, or the subtraction wraps. The last chunk may be shorter than a
// record. The view points into bytes and is valid only while they stay unchanged.
std::string_view chunkOf(const std::vector<std::uint8_t>& bytes, std::size_t k) {
    const std::size_t at = k * RecordSize;
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + at, std::min(RecordSize, bytes.size() - at));
}

// Rounds up, so that a partial record at the end counts: two records and one byte make 3 chunks.
std::size_t chunkCount(const std::vector<std::uint8_t>& bytes) { return (bytes.size() + RecordSize - 1) / RecordSize; }

// The file after, record by record: the number of an equal record of the
// file before, or the bytes.
Json recordsOf(const std::vector<std::uint8_t>* before, const std::vector<std::uint8_t>& after) {
    // The keys are views into *before, which is not changed while the map lives.
    std::unordered_map<std::string_view, std::size_t> known;
    if (before != nullptr) {
        // Goes downwards so that the lowest number is stored last and stays: of equal records 2
        // and 5, 2 is kept.
        for (std::size_t k = chunkCount(*before); k-- > 0;) known[chunkOf(*before, k)] = k;
    }
    Json records = Json::array();
    for (std::size_t k = 0; k < chunkCount(after); ++k) {
        const std::string_view chunk = chunkOf(after, k);
        // The same place is tried first, so an unchanged record refers to its own number even when
        // an equal one stands earlier.
        if (before != nullptr && k < chunkCount(*before) && chunkOf(*before, k) == chunk) {
            records.push_back(k);
        } else if (const auto found = known.find(chunk); found != known.end()) {
            records.push_back(found->second);
        } else {
            records.push_back(base64(chunk));
        }
    }
    return records;
}

// Uses no record numbers, so the list can be read back without any other file.
Json wholeFile(const std::vector<std::uint8_t>& bytes) {
    Json records = Json::array();
    for (std::size_t k = 0; k < chunkCount(bytes); ++k) records.push_back(base64(chunkOf(bytes, k)));
    return records;
}

// The records of an entry applied to the file before it.
bool applyRecords(const Json& records, const std::vector<std::uint8_t>& before, std::vector<std::uint8_t>& after) {
    // after is built from nothing and may hold part of the file when false is returned. Numbers
    // refer to records of before, not to those already written: [1, 0] swaps the first two
    // records.
    after.clear();
    if (!records.is_array()) return false;
    std::string chunk;
    for (const Json& r : records) {
        // A negative number is not unsigned, so it falls through to the refusal below.
        if (r.is_number_unsigned()) {
            const std::size_t k = r.get<std::size_t>();
            if (k >= chunkCount(before)) return false;
            const std::string_view old = chunkOf(before, k);
            after.insert(after.end(), old.begin(), old.end());
        } else if (r.is_string()) {
            // One string stands for one record; only an empty or too long one is refused, since
            // the last record of a file may be short.
            if (!unbase64(r.get<std::string>(), chunk) || chunk.empty() || chunk.size() > RecordSize) return false;
            after.insert(after.end(), chunk.begin(), chunk.end());
        } else {
            return false;
        }
    }
    return true;
}

// No digest is written as null, which stringOr reads back as an empty string, so "no file"
// survives the round trip.
Json digestValue(const std::string& digest) { return digest.empty() ? Json(nullptr) : Json(digest); }

// A missing member and one of another type look the same to the caller: both give an empty string.
std::string stringOr(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only whole numbers count: "n":"3" or "n":3.5 gives nothing, and parseMoreJournal then leaves the
// entry out.
std::optional<std::int64_t> numberOr(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

Json changeJson(const Change& c) {
    Json j;
    j["team"] = c.team;
    j["name"] = c.teamName;
    j["day"] = c.day;
    j["field"] = c.field;
    j["old"] = c.oldValue;
    j["new"] = c.newValue;
    return j;
}

// Missing or mistyped members keep a default, so an odd change does not cost the whole entry.
Change changeOf(const Json& j) {
    Change c;
    if (!j.is_object()) return c;
    c.team = static_cast<int>(numberOr(j, "team").value_or(0));
    c.teamName = stringOr(j, "name");
    c.day = static_cast<int>(numberOr(j, "day").value_or(0));
    c.field = stringOr(j, "field");
    if (const auto v = j.find("old"); v != j.end()) c.oldValue = *v;
    if (const auto v = j.find("new"); v != j.end()) c.newValue = *v;
    return c;
}

// The line of an entry: its members, then its sum over them.
std::string sealed(Json entry) {
    // The sum is added by hand after the text it covers, because parseMoreJournal hashes the same
    // bytes, from the opening brace up to the comma before "sum". The entry needs at least one
    // member for that comma to be valid JSON. dump() escapes line ends inside strings, which keeps
    // an entry on one line.
    std::string text = entry.dump();
    text.pop_back();  // the closing brace
    const std::string sum = sha256Hex(text);
    return text + ",\"sum\":\"" + sum + "\"}\n";
}

// Small letters only; a sum in capitals is treated as missing.
bool isHex64(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Record 0 of the file holds the competition and the later ones a team each, in the same record
// type; competition chooses which fields are read.
std::vector<FieldValue> fieldsOf(const TeamRecord& record, bool competition) {
    return competition ? competitionFieldValues(record) : teamFieldValues(record);
}

Cp852View nameOf(const TeamRecord& record) { return record.teamName.text(); }

// The changed fields of one record; old or new null for a record added or
// removed (then the fields that differ from a fresh record).
void addChanges(std::vector<Change>& out, int team, const TeamRecord* was, const TeamRecord* is, bool competition) {
    // Stands in for the missing side. At least one of was and is must be given, as the name below
    // is taken from was when is is null.
    TeamRecord fresh;
    initTeamRecord(fresh);
    const std::vector<FieldValue> before = fieldsOf(was != nullptr ? *was : fresh, competition);
    const std::vector<FieldValue> after = fieldsOf(is != nullptr ? *is : fresh, competition);
    const std::string name = cp852::toUtf8(nameOf(is != nullptr ? *is : *was));
    for (std::size_t k = 0; k < after.size(); ++k) {
        // The two lists are compared by position, so both must give the same fields in the same
        // order. Derived fields are left out of the changes.
        if (after[k].derived || before[k].value == after[k].value) continue;
        Change c;
        c.team = team;
        c.teamName = name;
        c.day = after[k].day;
        c.field = after[k].name;
        c.oldValue = was != nullptr ? before[k].value : Json(nullptr);
        c.newValue = is != nullptr ? after[k].value : Json(nullptr);
        out.push_back(std::move(c));
    }
}

// Counts whole records after the first, up to MaxTeams: three and a half records hold 2 teams. The
// size check keeps 0 - 1 from wrapping.
std::size_t teamsIn(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < RecordSize) return 0;
    return std::min<std::size_t>(bytes.size() / RecordSize - 1, MaxTeams);
}

}  // namespace

// An empty file has a digest like any other; the empty string is kept for "no file", as in
// saveLine.
std::string digestOf(const std::vector<std::uint8_t>& bytes) {
    return sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

JournalContents parseJournal(std::string_view text) {
    JournalContents journal;
    parseMoreJournal(journal, text, 1);
    return journal;
}

// Adds to a journal already parsed: text must start at the beginning of a line, and firstLine is
// that line's number in the whole journal. The first new entry is checked against the last one
// held. Problems are collected in damage and do not stop the reading.
void parseMoreJournal(JournalContents& journal, std::string_view text, std::size_t firstLine) {
    const Entry* previous = journal.entries.empty() ? nullptr : &journal.entries.back();
    std::size_t lineNumber = firstLine - 1;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const bool last = end == std::string_view::npos;
        const std::string_view line = text.substr(at, last ? std::string_view::npos : end - at);
        at = last ? text.size() : end + 1;
        ++lineNumber;
        // Skipped, but already counted, so later line numbers stay right.
        if (line.empty()) continue;
        const std::string where = std::to_string(lineNumber);
        // The last match is taken, since an inner object could have a "sum" too. The mark is 8
        // characters long, then come 64 digits and the two closing characters: a mark at 100 needs
        // a line of exactly 174.
        const std::size_t sumAt = line.rfind(",\"sum\":\"");
        const bool sealedWell = sumAt != std::string_view::npos && line.size() == sumAt + 8 + 64 + 2 &&
                                isHex64(line.substr(sumAt + 8, 64)) && line.substr(sumAt + 8 + 64) == "\"}";
        if (!sealedWell || sha256Hex(line.substr(0, sumAt)) != line.substr(sumAt + 8, 64)) {
            // Torn means no line end and no well-formed sum. A last line with a well-formed but
            // wrong sum counts as altered, and one with a right sum is accepted even without its
            // line end.
            if (last && !sealedWell) {
                journal.tornTail = true;
                journal.damage.push_back(
                    fillIn(tr("line {0}: the last entry is not whole (torn by a stop while it was written)"), {where}));
            } else {
                journal.damage.push_back(
                    fillIn(tr("line {0}: the entry does not match its checksum (altered or broken); left out"), {where}));
            }
            // previous stays as it was, so the next good entry is usually reported too, as not
            // following the one before the gap.
            continue;
        }
        Entry entry;
        try {
            entry.object = Json::parse(line);
        } catch (const Json::exception&) {
            journal.damage.push_back(fillIn(tr("line {0}: the entry is not valid JSON; left out"), {where}));
            continue;
        }
        const std::optional<std::int64_t> n = entry.object.is_object() ? numberOr(entry.object, "n") : std::nullopt;
        if (!n) {
            journal.damage.push_back(fillIn(tr("line {0}: the entry has no number; left out"), {where}));
            continue;
        }
        entry.n = *n;
        entry.line = lineNumber;
        entry.time = stringOr(entry.object, "time");
        entry.station = stringOr(entry.object, "station");
        entry.before = stringOr(entry.object, "before");
        entry.after = stringOr(entry.object, "after");
        entry.notApplied = numberOr(entry.object, "notApplied");
        entry.restoredTo = numberOr(entry.object, "restoredTo");
        if (const auto merge = entry.object.find("merge"); merge != entry.object.end() && merge->is_object()) {
            entry.merge = *merge;
        }
        entry.sum = std::string(line.substr(sumAt + 8, 64));
        if (const auto changes = entry.object.find("changes"); changes != entry.object.end() && changes->is_array()) {
            for (const Json& c : *changes) entry.changes.push_back(changeOf(c));
        }
        const std::string prev = stringOr(entry.object, "prev");
        // A whole journal starts with entry 1 and no prev. Breaks in the chain are only reported:
        // the entry itself passed its checksum and is still added.
        if (previous == nullptr && (entry.n != 1 || !prev.empty())) {
            journal.damage.push_back(fillIn(tr("line {0}: the journal begins with entry {1}; the entries before it are "
                                               "missing"),
                                            {where, std::to_string(entry.n)}));
        } else if (previous != nullptr && (entry.n != previous->n + 1 || prev != previous->sum)) {
            journal.damage.push_back(fillIn(tr("line {0}: entry {1} does not follow entry {2}: an entry is missing, "
                                               "altered or out of place"),
                                            {where, std::to_string(entry.n), std::to_string(previous->n)}));
        }
        journal.entries.push_back(std::move(entry));
        // Must point to the stored entry, as the local one has been moved from and ends with this
        // turn of the loop.
        previous = &journal.entries.back();
    }
}

// The number and sum come from the last entry of either kind, since the next line chains to it,
// but fileAfter comes from the last save. With save 1 from A to B, save 2 from B to C and entry 3
// marking 2, n is 3 and fileAfter is B.
Tail tailOf(const JournalContents& journal) {
    Tail tail;
    if (journal.entries.empty()) return tail;
    tail.any = true;
    tail.n = journal.entries.back().n;
    tail.sum = journal.entries.back().sum;
    const Entry* last = nullptr;
    // Called only to find the last save; the digest given and the result do not matter.
    agreementOf(journal, "", &last);
    if (last != nullptr) {
        bool marked = false;
        for (const Entry& e : journal.entries) marked = marked || (e.isMark() && *e.notApplied == last->n);
        tail.fileAfter = marked ? last->before : last->after;
    }
    return tail;
}

// lastSave may be null; otherwise it is set before any return, to null when the journal has no
// save. The pointer leads into journal.entries and is valid only while they stay unchanged.
Agreement agreementOf(const JournalContents& journal, const std::string& dataDigest, const Entry** lastSave) {
    const Entry* last = nullptr;
    for (const Entry& e : journal.entries) {
        if (!e.isMark()) last = &e;
    }
    if (lastSave != nullptr) *lastSave = last;
    if (last == nullptr) return Agreement::Empty;
    bool marked = false;
    // isMark() must imply that notApplied is set, since it is read without a check. Only marks of
    // the last save matter here.
    for (const Entry& e : journal.entries) marked = marked || (e.isMark() && *e.notApplied == last->n);
    const std::string& leaves = marked ? last->before : last->after;
    if (dataDigest == leaves) return Agreement::Agrees;
    // The entry was written but the file is still the one before it. With a last save from B to C,
    // a file B gives OneSaveAhead; once that save is marked, B gives Agrees.
    if (!marked && dataDigest == last->before) return Agreement::OneSaveAhead;
    return Agreement::Disagrees;
}

// entry.after must not be null; a null entry.before means that there was no file. When the tail
// does not end at the file before, the whole of it goes into "base": a tail at B and a save
// starting from D stores D, so that fileAfterEntry can go on from there.
std::string saveLine(const Tail& tail, const SaveEntry& entry) {
    Json j;
    j["n"] = tail.n + 1;
    j["time"] = entry.time;
    j["station"] = entry.station;
    const std::string before = entry.before != nullptr ? digestOf(*entry.before) : std::string();
    j["before"] = digestValue(before);
    j["after"] = digestValue(digestOf(*entry.after));
    if (entry.restoredTo) j["restoredTo"] = *entry.restoredTo;
    if (!entry.merge.is_null()) j["merge"] = entry.merge;
    Json changes = Json::array();
    for (const Change& c : entry.changes) changes.push_back(changeJson(c));
    j["changes"] = std::move(changes);
    // The file before, whole, when the journal cannot rebuild it.
    if (entry.before != nullptr && (!tail.any || tail.fileAfter != before)) j["base"] = wholeFile(*entry.before);
    // Numbers in this list refer to the file before, which a reader must therefore have first,
    // from an earlier entry or from "base".
    j["records"] = recordsOf(entry.before, *entry.after);
    j["prev"] = tail.any ? Json(tail.sum) : Json(nullptr);
    return sealed(std::move(j));
}

// Lists the saves made after the file had this digest, as pointers into journal. For saves A to B,
// B to C and C to D, digest B gives the last two. If no save names the digest, all unmarked saves
// are returned.
std::vector<const Entry*> savesSince(const JournalContents& journal, const std::string& digest) {
    std::vector<const Entry*> saves;
    for (const Entry& e : journal.entries) {
        if (e.isMark()) {
            // Goes backwards, so erasing does not shift the places still to be looked at.
            for (std::size_t k = saves.size(); k-- > 0;) {
                if (saves[k]->n == *e.notApplied) saves.erase(saves.begin() + static_cast<std::ptrdiff_t>(k));
            }
            continue;
        }
        // The order around the push matters: a save that starts from the digest is kept as the
        // first of the list, while one that ends at it is dropped with all before it.
        if (e.before == digest) saves.clear();
        saves.push_back(&e);
        if (e.after == digest) saves.clear();
    }
    return saves;
}

// A mark takes a number and a place in the chain like a save, but has no digests or records.
// notApplied is the number of the save it cancels.
std::string markLine(const Tail& tail, const std::string& time, const std::string& station, std::int64_t notApplied) {
    Json j;
    j["n"] = tail.n + 1;
    j["time"] = time;
    j["station"] = station;
    j["notApplied"] = notApplied;
    j["prev"] = tail.any ? Json(tail.sum) : Json(nullptr);
    return sealed(std::move(j));
}

// origins gives, for team t at place t - 1, the record of before it came from, or 0 for a new
// team; without it teams are matched by number. With three teams before and origins {2, 0}, team 1
// is compared with record 2, team 2 is added, and records 1 and 3 are removed.
std::vector<Change> changesBetween(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                                   const std::vector<std::size_t>* origins) {
    std::vector<Change> changes;
    TeamRecord was;
    TeamRecord is;
    if (after.size() < RecordSize) return changes;
    // A record whose bytes are those it was read from changed nothing.
    auto same = [&](std::size_t beforeRecord, std::size_t afterRecord) {
        // Nothing checks the range here, so both records must lie whole within their files.
        return std::equal(before.begin() + static_cast<std::ptrdiff_t>(RecordSize * beforeRecord),
                          before.begin() + static_cast<std::ptrdiff_t>(RecordSize * (beforeRecord + 1)),
                          after.begin() + static_cast<std::ptrdiff_t>(RecordSize * afterRecord));
    };
    decodeRecord(after.data(), is);
    if (before.size() >= RecordSize) {
        decodeRecord(before.data(), was);
        if (!same(0, 0)) addChanges(changes, 0, &was, &is, true);
    } else {
        addChanges(changes, 0, nullptr, &is, true);
    }
    const std::size_t teamsBefore = teamsIn(before);
    const std::size_t teamsAfter = teamsIn(after);
    // Marks the records of before that live on in after. It is indexed by record number, so place
    // 0 goes unused.
    std::vector<bool> kept(teamsBefore + 1, false);
    for (std::size_t t = 1; t <= teamsAfter; ++t) {
        std::size_t from = t <= teamsBefore ? t : 0;
        // A team beyond the end of origins counts as new.
        if (origins != nullptr) from = t <= origins->size() ? (*origins)[t - 1] : 0;
        if (from >= 1 && from <= teamsBefore && same(from, t)) {
            kept[from] = true;
            continue;
        }
        decodeRecord(after.data() + RecordSize * t, is);
        if (from >= 1 && from <= teamsBefore) {
            kept[from] = true;
            if (same(from, t)) continue;
            decodeRecord(before.data() + RecordSize * from, was);
            addChanges(changes, static_cast<int>(t), &was, &is, false);
        } else {
            addChanges(changes, static_cast<int>(t), nullptr, &is, false);
        }
    }
    // What nobody came from was removed. These changes carry the team's number in before, while
    // those above carry its number in after.
    for (std::size_t t = 1; t <= teamsBefore; ++t) {
        if (kept[t]) continue;
        decodeRecord(before.data() + RecordSize * t, was);
        addChanges(changes, static_cast<int>(t), &was, nullptr, false);
    }
    return changes;
}

// Replays the saves from the start up to entry n, keeping each file it can rebuild under its
// digest. bytes is set only on success.
bool fileAfterEntry(const JournalContents& journal, std::int64_t n, std::vector<std::uint8_t>& bytes,
                    std::string& error) {
    const std::string number = std::to_string(n);
    const Entry* target = nullptr;
    // All entries are looked at before any work, because a mark stands after the save it cancels.
    for (const Entry& e : journal.entries) {
        if (e.n == n) target = &e;
        if (e.isMark() && *e.notApplied == n) {
            error = fillIn(tr("entry {0} never reached the data file (entry {1} says so)"), {number, std::to_string(e.n)});
            return false;
        }
    }
    if (target == nullptr) {
        error = fillIn(tr("the journal has no entry {0}"), {number});
        return false;
    }
    if (target->isMark()) {
        error = fillIn(tr("entry {0} is a mark of a save that never reached the data file, not a save"), {number});
        return false;
    }
    // Every file the journal knows, by its digest.
    std::map<std::string, std::vector<std::uint8_t>> files{{std::string(), {}}};
    std::string chunk;
    for (const Entry& e : journal.entries) {
        if (e.isMark()) continue;
        // A base lets the replay start again where the chain of files is broken. It is used only
        // if it decodes fully and its digest is the one the entry names as before.
        if (const auto base = e.object.find("base"); base != e.object.end()) {
            std::vector<std::uint8_t> whole;
            bool good = base->is_array();
            for (const Json& r : good ? *base : Json::array()) {
                good = good && r.is_string() && unbase64(r.get<std::string>(), chunk);
                whole.insert(whole.end(), chunk.begin(), chunk.end());
            }
            if (good && digestOf(whole) == e.before) files[e.before] = std::move(whole);
        }
        // An entry that cannot be rebuilt is passed over without an error, as a later one may
        // bring its own base. Missing "records" become null, which applyRecords refuses.
        const auto from = files.find(e.before);
        std::vector<std::uint8_t> after;
        if (from != files.end() && applyRecords(e.object.value("records", Json()), from->second, after) &&
            digestOf(after) == e.after) {
            files[e.after] = std::move(after);
        }
        if (&e == target) {
            // Looked up by digest, so a file with the same content rebuilt from an earlier entry
            // serves as well.
            const auto found = files.find(e.after);
            if (found == files.end()) {
                error = fillIn(tr("entry {0} cannot be rebuilt: the file before it is not in the journal, or the entry "
                                  "does not give the file it names"),
                               {number});
                return false;
            }
            bytes = found->second;
            return true;
        }
    }
    error = fillIn(tr("the journal has no entry {0}"), {number});
    return false;
}

std::string localTimeText(std::time_t moment) {
    std::tm local{};
    std::tm utc{};
#ifdef _WIN32
    localtime_s(&local, &moment);
    gmtime_s(&utc, &moment);
#else
    localtime_r(&moment, &local);
    gmtime_r(&moment, &utc);
#endif
    // The offset from UTC is the difference of the two clock readings, which lie at most a day
    // apart. Over New Year the day of the year jumps, so the year decides: 01:30 local on 1
    // January against 23:30 UTC gives 1440 - 1320 = 120 minutes, "+02:00".
    int days = local.tm_yday - utc.tm_yday;
    if (local.tm_year != utc.tm_year) days = local.tm_year > utc.tm_year ? 1 : -1;
    const int offset = days * 1440 + (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
    char text[64];
    // The sign is printed on its own, so the parts must be positive: -90 gives "-01:30".
    const int minutes = offset < 0 ? -offset : offset;
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return text;
}

}  // namespace zk::journal
