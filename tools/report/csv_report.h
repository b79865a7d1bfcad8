#pragma once
// The CSV report for spreadsheets (RFC 4180): a heading record, then one
// record per team; CRLF line ends; a field is quoted when it holds the
// field separator, a quote or a line break, its quotes doubled. The lists
// follow one another with a blank line between them. The overall ranking:
// Hely, Csapat, Pont. A day: Nap, Hely, Csapat, Pont, Vétel, Jel, Vonal
// előtte (1 for the team the separator line stands before, else 0). Team
// sheets: one heading Csapat, Nap, Tétel, Hozott, Súly, Pont, Max, then for
// each team its 17 items (a "Kizárva" record after a day the team is
// disqualified on), the total, the total divided by 5 and the place.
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
// code page 852 as the field's text before it is encoded. What decides is
// where the text starts for a spreadsheet: past the characters that it
// trims or does not see at the start (blanks, the no-break and other
// spaces, the soft hyphen, the zero-width characters, controls), each byte
// as the encoding shows it: a NUL byte is a blank in UTF-8, the other
// control bytes are PC glyphs there and "?" in code page 852, all seen.
//
// Rfc4180: a text that a spreadsheet would run as a formula, one that
// starts there with "=", "+", "-" or "@" and is neither a number nor a lone
// "-", gets a leading apostrophe, first of all its characters. A CSV import
// keeps the apostrophe as a character (LibreOffice shows it): the cell is
// the text "'=1+1" and runs nothing. Every other text stays as it is, and
// a name that reads as a number ("007", "-1e5", "+1") is a number to the
// spreadsheet (7, -100000, 1).
//
// Excel: a text that a spreadsheet could take for a number, a date, a
// time, an amount or a formula, one that starts there with a digit, "+",
// "-", "=", "@", ".", ",", "(", "$" or the currency sign "¤" and is not a
// lone "-", is written as the formula ="text", its quotes doubled, which
// the spreadsheet evaluates to the text itself ("007", "=1+1"); this takes
// the place of the apostrophe, which would show. Every other text stays as
// it is.
std::string spreadsheetText(std::string_view cp852Text, OutputEncoding encoding,
                            CsvDialect dialect = CsvDialect::Rfc4180);

// One field of an already encoded text, quoted where needed: when it holds
// the separator, a quote, CR or LF.
std::string csvField(std::string_view encodedText, char separator = ',');

std::unique_ptr<ReportWriter> makeCsvWriter();

}  // namespace zk::report
