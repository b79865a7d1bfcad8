/*
 * Turns the bytes of a CSV text into records of fields in two passes. The first checks that the
 * whole text is UTF-8, so the second can go byte by byte: separators, quotes and line ends are
 * ASCII and never occur inside a longer character. Between them the separator is settled, from a
 * "sep=" line or by counting in the first line.
 */
#include "csv_table.h"

#include <cstddef>

#include "text/messages.h"
#include "text/utf8.h"

namespace zk::datafile {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool lineEnd(char c) { return c == '\n' || c == '\r'; }

// The line on which byte at of bytes stands.
int lineOf(std::string_view bytes, std::size_t at) {
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (bytes[i] == '\n') ++line;
    }
    return line;
}

// The separator of the first line: the one of ',' and ';' it holds more
// of outside quotes (',' when neither).
char separatorOf(std::string_view bytes) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : bytes) {
        // A doubled quote switches the state twice and so leaves it unchanged. Line ends inside
        // quotes don't end the count.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (lineEnd(c)) break;
        if (c == ',') ++commas;
        if (c == ';') ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

}  // namespace

bool readCsv(std::string_view bytes, CsvTable& table, std::string& error) {
    // Drops what the caller's table held. After a failure at an open quote it keeps the records
    // read before it.
    table = CsvTable{};
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const utf8::DecodedCharacter d = utf8::decodeAt(bytes, i);
        if (d.status != utf8::Decoded::Character) {
            error = fillIn(tr("line {0} is not UTF-8 text; save the table as CSV in UTF-8 (Calc: character set "
                              "Unicode (UTF-8); Excel: CSV UTF-8)"),
                           {std::to_string(lineOf(bytes, i))});
            return false;
        }
        i += d.length;
    }
    int line = 1;
    std::size_t i = 0;
    // Excel's "sep=;" line names the separator and is no record.
    if (bytes.size() >= 5 && bytes.substr(0, 4) == "sep=" && (bytes.size() == 5 || lineEnd(bytes[5]))) {
        table.separator = bytes[4];
        i = 5;
        if (i < bytes.size() && bytes[i] == '\r') ++i;
        if (i < bytes.size() && bytes[i] == '\n') ++i;
        line = 2;
    } else {
        table.separator = separatorOf(bytes);
    }
    const char sep = table.separator;
    // A line break at the very end starts no further record, while a blank line in between gives a
    // record with one empty field.
    while (i < bytes.size()) {
        CsvRecord record;
        record.line = line;
        for (;;) {
            std::string field;
            if (i < bytes.size() && bytes[i] == '"') {
                // Remembered because line moves on with each break inside the quotes, and the
                // error should point to where the field began.
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= bytes.size()) {
                        error = fillIn(tr("line {0}: a field opened with a quote \" is never closed"),
                                       {std::to_string(opened)});
                        return false;
                    }
                    const char c = bytes[i];
                    if (c == '"') {
                        if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (c == '\n') ++line;
                    field += c;
                    ++i;
                }
            }
            // Unquoted, or whatever follows a closing quote, to the field's end.
            while (i < bytes.size() && bytes[i] != sep && !lineEnd(bytes[i])) field += bytes[i++];
            record.fields.push_back(std::move(field));
            if (i < bytes.size() && bytes[i] == sep) {
                ++i;
                // A separator promises another field, even at the end of the text: "a;" gives "a"
                // and an empty field.
                continue;
            }
            break;
        }
        if (i < bytes.size() && bytes[i] == '\r') ++i;
        if (i < bytes.size() && bytes[i] == '\n') ++i;
        ++line;
        table.records.push_back(std::move(record));
    }
    return true;
}

}  // namespace zk::datafile
