#pragma once
// The CSV report for spreadsheets (RFC 4180): a heading record, then one
// record per team; CRLF line ends; a field is quoted when it holds the
// field separator, a quote or a line break, its quotes doubled. The lists
// follow one another with a blank line between them. The overall ranking:
// Hely, Csapat, Pont. A day: Nap, Hely, Csapat, Pont, Vétel, Jel, Vonal
// előtte (1 for the team the separator line stands before, else 0). Team
// sheets: one heading Csapat, Nap, Tétel, Hozott, Súly, Pont, Max, then for
// each team the ten items, the total, the total divided by 5 and the place.
// The dialect (CsvDialect) says which separator, decimal sign and
// byte-order mark; the records are the same in both.

#include <memory>
#include <string>
#include <string_view>

#include "report/report_format.h"

namespace zk::report {

inline constexpr std::string_view CsvLineEnd = "\r\n";
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// A text of the data file (a team name) as a spreadsheet must take it, in
// code page 852 as the field's text before it is encoded.
//
// Both dialects: a text that a spreadsheet would run as a formula gets a
// leading apostrophe. It would run one when, after the characters that a
// spreadsheet trims or does not see at the start (blanks, the no-break and
// other spaces, the soft hyphen, the zero-width characters, controls; as
// the encoding shows each byte: a NUL byte is a blank in UTF-8, the other
// control bytes are PC glyphs there and "?" in code page 852), it starts
// with "=", "+", "-" or "@" and is neither a number nor a lone "-". The
// apostrophe comes first, before those characters. LibreOffice shows it,
// as Excel does in a CSV file: the cell is text, "'=1+1", and runs nothing.
//
// Rfc4180 keeps every other text as it is: a name that reads as a number
// ("007", "-1e5", "+1") is a number to the spreadsheet ("7", "-100000",
// "1"). Excel writes such a name, and every one the guard would mark,
// as the formula ="name" instead, its quotes doubled: the spreadsheet
// evaluates it to the name as text, whole ("007", "=1+1"). A name needs it
// when, after the characters trimmed at the start, it starts with a digit,
// a sign, "=", "@", "." or ",", or a currency sign, "(" or "%", with which
// a spreadsheet begins numbers, dates, times, amounts and formulas.
std::string spreadsheetText(std::string_view cp852Text, OutputEncoding encoding,
                            CsvDialect dialect = CsvDialect::Rfc4180);

// One field of an already encoded text, quoted where needed: when it holds
// the separator, a quote, CR or LF.
std::string csvField(std::string_view encodedText, char separator = ',');

std::unique_ptr<ReportWriter> makeCsvWriter();

}  // namespace zk::report
