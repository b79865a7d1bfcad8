/*
 * Turns a Recovery into lines of text and back, and reads, writes and removes the file that holds
 * them. recoveryText and parseRecovery mirror each other: a line kind, form name or escape added
 * to one has to be added to the other, or the program refuses its own file. Parsing is strict and
 * gives either a complete Recovery or nothing, so a damaged file never yields part of a form's
 * values.
 */
#include "entry/forms/recovery_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "files/atomic_file.h"
#include "text/cp852.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::entry {

namespace {

// Compared as a whole line when reading, so changing it makes the files already written
// unreadable.
constexpr std::string_view Heading = "zerkam15-entry recovery 1";
// A recovery file is a few lines; anything much larger is not one.
constexpr std::uintmax_t LargestFile = 64 * 1024;

// Escapes the characters that separate parts and lines, and the backslash itself so that the way
// back is unambiguous. Going byte by byte is fine in UTF-8, where bytes of a multi-byte character
// are never equal to an ASCII one.
std::string escaped(Cp852View text) {
    std::string out;
    for (char c : cp852::toUtf8(text)) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<Cp852Text> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text is refused rather than
        // repaired.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case '\\': out += '\\'; break;
            default: return std::nullopt;
        }
    }
    return cp852::fromUtf8(out);
}

// Splits at each tab and keeps empty parts: a new team's line "team<TAB>0<TAB>" gives three parts,
// the last one empty, which is the number parseRecovery asks for. The parts are views into the
// line and live no longer than its text.
std::vector<std::string_view> partsOf(std::string_view line) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t tab = line.find('\t');
        parts.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return parts;
        line.remove_prefix(tab + 1);
    }
}

std::optional<int> numberOf(std::string_view text, int largest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to take up the whole part: "2x", a leading blank and an empty part are
    // refused, as is a value too large for an int.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > largest) return std::nullopt;
    return value;
}

const char* formName(KeptForm form) {
    switch (form) {
        case KeptForm::Day: return "day";
        case KeptForm::Roster: return "roster";
        case KeptForm::BasicData: return "basic";
    }
    return "day";
}

std::string fieldLine(const char* kind, const KeptField& field) {
    return std::string(kind) + '\t' + std::to_string(field.index) + '\t' + escaped(field.name) + '\t' +
           escaped(field.text) + '\n';
}

// Reads the parts of a "field" or "typing" line, with the kind in parts[0]. The escapes guarantee
// that a tab inside a value adds no fifth part.
std::optional<KeptField> fieldOf(const std::vector<std::string_view>& parts) {
    if (parts.size() != 4) return std::nullopt;
    const auto index = numberOf(parts[1], 1000);
    auto name = unescaped(parts[2]);
    auto text = unescaped(parts[3]);
    if (!index || !name || !text) return std::nullopt;
    return KeptField{static_cast<std::size_t>(*index), std::move(*name), std::move(*text)};
}

}  // namespace

std::string recoveryPath(const std::string& dataDirectory) { return dataDirectory + RecoveryFileName; }

std::string recoveryText(const Recovery& r) {
    std::string text(Heading);
    text += '\n';
    text += std::string("form\t") + formName(r.form) + '\n';
    text += "team\t" + std::to_string(r.team) + '\t' + escaped(r.teamName) + '\n';
    text += "day\t" + std::to_string(r.day) + '\n';
    for (const KeptField& field : r.values.accepted) text += fieldLine("field", field);
    if (r.values.typing) text += fieldLine("typing", *r.values.typing);
    return text;
}

// The heading has to come first; the lines after it may stand in any order. The four flags note
// what was seen, both to refuse a second form, team or day line, which falls through to the last
// else, and to find one missing at the end.
std::optional<Recovery> parseRecovery(std::string_view text) {
    Recovery r;
    bool heading = false, form = false, team = false, day = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // every line ends: a cut file is refused
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!heading) {
            if (line != Heading) return std::nullopt;
            heading = true;
            continue;
        }
        const std::vector<std::string_view> parts = partsOf(line);
        if (parts[0] == "form" && parts.size() == 2 && !form) {
            if (parts[1] == "day") r.form = KeptForm::Day;
            else if (parts[1] == "roster") r.form = KeptForm::Roster;
            else if (parts[1] == "basic") r.form = KeptForm::BasicData;
            else return std::nullopt;
            form = true;
        } else if (parts[0] == "team" && parts.size() == 3 && !team) {
            const auto number = numberOf(parts[1], 1000);
            auto name = unescaped(parts[2]);
            if (!number || !name) return std::nullopt;
            r.team = *number;
            r.teamName = std::move(*name);
            team = true;
        } else if (parts[0] == "day" && parts.size() == 2 && !day) {
            const auto number = numberOf(parts[1], 4);
            if (!number) return std::nullopt;
            r.day = *number;
            day = true;
        } else if (parts[0] == "field") {
            auto field = fieldOf(parts);
            if (!field) return std::nullopt;
            // Field lines may repeat and keep the file's order; whether an index exists in the
            // form is not checked here.
            r.values.accepted.push_back(std::move(*field));
        } else if (parts[0] == "typing" && !r.values.typing) {
            auto field = fieldOf(parts);
            if (!field) return std::nullopt;
            r.values.typing = std::move(*field);
        } else {
            // Unknown kinds, a wrong number of parts and blank lines all end here.
            return std::nullopt;
        }
    }
    // An empty text skips the loop and is refused here, as is a file cut off between two lines
    // before its day line.
    if (!heading || !form || !team || !day) return std::nullopt;
    // A day form needs a day from 1 to 4, and the other forms need 0: "form roster" with "day 2"
    // is refused.
    if ((r.form == KeptForm::Day) != (r.day != 0)) return std::nullopt;
    return r;
}

RecoveryRead readRecovery(const std::string& path, Recovery& recovery) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    // A missing file may come with the error set as well, so the type is what tells "none" from
    // "unreadable". The status is that of a link itself, not of its target, so a link counts as
    // unreadable below.
    if (error || status.type() == std::filesystem::file_type::not_found) {
        return status.type() == std::filesystem::file_type::not_found ? RecoveryRead::None : RecoveryRead::Unreadable;
    }
    // Only a regular file is read: a FIFO put in its place would block.
    if (status.type() != std::filesystem::file_type::regular) return RecoveryRead::Unreadable;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Checked before reading, so that a huge file is not loaded into memory; one of exactly 65536
    // bytes is still read.
    if (error || size > LargestFile) return RecoveryRead::Unreadable;
    // Binary keeps the bytes as they are on Windows too; a file whose lines end in CR LF fails at
    // the heading.
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return RecoveryRead::Unreadable;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::optional<Recovery> parsed = parseRecovery(bytes.str());
    if (!parsed) return RecoveryRead::Unreadable;
    // Assigned only after everything succeeded, so the caller's Recovery is unchanged for the
    // other two answers.
    recovery = std::move(*parsed);
    return RecoveryRead::Read;
}

bool writeRecovery(const std::string& path, const Recovery& recovery, std::string& error) {
    // Only a file is ever made or replaced: a link would be followed to
    // whatever it names, a FIFO written into.
    std::error_code statusError;
    const auto type = std::filesystem::symlink_status(path, statusError).type();
    // The status error needs no check of its own: a failed look gives neither of these two types,
    // so it is refused here as well.
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) {
        error = fillIn(tr("cannot write {0}: not a regular file"), {utf8::printable(path)});
        return false;
    }
    return files::writeFileAtomically(path, recoveryText(recovery), error);
}

void removeRecovery(const std::string& path) {
    std::error_code error;
    // The error_code form does not throw, and the outcome is ignored: a file that could not be
    // removed stays and is found again at the next start.
    std::filesystem::remove(path, error);
}

}  // namespace zk::entry
