#include "report/csv_report.h"

#include <array>
#include <vector>

#include "report/day_status.h"
#include "report/text_report.h"
#include "text/cp852_text.h"
#include "values/number_texts.h"

namespace zk::report {
namespace {

// The output lines and how the CSV is spelled in them.
struct CsvOut {
    LineSink& lines;
    CsvDialect dialect;
};

// A decimal number as the report writes points, weights and maxima:
// perhaps a minus, digits, a point, digits.
bool isDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0 || point + 1 == text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != point && (text[i] < '0' || text[i] > '9')) return false;
    }
    return true;
}

// A record of code page 852 field texts. In the excel dialect every decimal
// number takes a decimal comma; a name never reads as one there, since a
// name starting with a digit is written as ="name" (spreadsheetText).
void record(CsvOut& out, const std::vector<std::string>& fields) {
    const bool excel = out.dialect == CsvDialect::Excel;
    const char separator = excel ? ';' : ',';
    std::string bytes;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) bytes += separator;
        std::string field = fields[k];
        if (excel && isDecimal(field)) field[field.find('.')] = ',';
        bytes += csvField(encodeText(field, out.lines.encoding()), separator);
    }
    out.lines.encodedLine(bytes);
}

std::string spreadsheetText(const CsvOut& out, std::string_view cp852Text) {
    return spreadsheetText(cp852Text, out.lines.encoding(), out.dialect);
}

std::string hu(Cp852View text) { return std::string(text.bytes()); }

// A spreadsheet reads the points, so they go whole, with their three
// decimals, where the screens and the text report cut them to 7 columns:
// 12359952000.000 and 1234.567 rather than ******* and 1234.56.
std::string points(const Real6& value) { return exactPointsText(value); }

// A weighted maximum is a whole number or ends in .5 (day 3 weighs 1.5):
// one decimal says it exactly, as the sheet's 5 columns do below 1000
// (66.0, 49.5).
std::string maximum(const Real6& value) {
    std::string text = exactPointsText(value);
    text.resize(text.size() - 2);
    return text;
}

// A number as a spreadsheet reads one: a sign, digits with at most one
// decimal point among or around them, and an exponent.
bool isNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

// The character a spreadsheet reads for a byte of a text as the encoding
// writes it (output_encoding.h): in UTF-8 the byte's character, the control
// bytes as their PC glyphs (NUL a blank); in code page 852 the byte itself,
// a control byte as "?".
char32_t shownAs(unsigned char byte, OutputEncoding encoding) {
    if (encoding == OutputEncoding::Cp852 && (byte < 0x20 || byte == 0x7F)) return U'?';
    return cp852::kUnicodeOfByte[byte];
}

// Characters a spreadsheet trims from the start of a field or does not
// see there, so that a formula sign after them still starts the formula:
// the controls (tab, CR, LF among them), the blanks and every other space
// of Unicode (no-break, en, em, thin, ideographic ...), the soft hyphen,
// the zero-width ones (space, joiners, word joiner, the byte-order mark),
// and the marks of writing direction. Of these code page 852 has the
// blank (0x20, and NUL in UTF-8), the no-break space (0xFF) and the soft
// hyphen (0xF0); the others are here so that the rule says what it means.
bool isUnseenAtStart(char32_t c) {
    if (c <= 0x20 || (c >= 0x7F && c <= 0xA0)) return true;  // C0, space, DEL, C1, NBSP
    switch (c) {
        case 0x00AD:  // soft hyphen
        case 0x034F:  // combining grapheme joiner
        case 0x061C:  // Arabic letter mark
        case 0x1680:  // Ogham space mark
        case 0x180E:  // Mongolian vowel separator
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
        case 0x202F:  // narrow no-break space
        case 0x205F:  // medium mathematical space
        case 0x3000:  // ideographic space
        case 0xFEFF:  // zero-width no-break space, the byte-order mark
            return true;
        default:
            break;
    }
    return (c >= 0x2000 && c <= 0x200F)      // the spaces, zero-width space, joiners, direction marks
           || (c >= 0x202A && c <= 0x202E)   // direction embeddings and overrides
           || (c >= 0x2060 && c <= 0x206F);  // word joiner, invisible operators, direction isolates
}

// Where the text starts for a spreadsheet: past the characters it does not see.
std::size_t seenStart(std::string_view cp852Text, OutputEncoding encoding) {
    std::size_t i = 0;
    while (i < cp852Text.size() && isUnseenAtStart(shownAs(static_cast<unsigned char>(cp852Text[i]), encoding))) ++i;
    return i;
}

// A text (past what is not seen) that a spreadsheet would run as a formula.
bool runsAsFormula(std::string_view seen) {
    return !seen.empty() && std::string_view("=+-@").find(seen.front()) != std::string_view::npos && seen != "-" &&
           !isNumber(seen);
}

// A text (past what is not seen) that a spreadsheet could take for a number,
// a date, a time, an amount or a formula: what it starts with decides.
bool mayNotStayText(std::string_view seen) {
    if (seen.empty() || seen == "-") return false;
    const char first = seen.front();
    return (first >= '0' && first <= '9') || std::string_view("+-=@.,($\xCF").find(first) != std::string_view::npos;
}

// The formula ="text": a string constant, its quotes doubled.
std::string asTextFormula(std::string_view cp852Text) {
    std::string formula = "=\"";
    for (char ch : cp852Text) {
        if (ch == '"') formula += '"';
        formula += ch;
    }
    formula += '"';
    return formula;
}

}  // namespace

std::string spreadsheetText(std::string_view cp852Text, OutputEncoding encoding, CsvDialect dialect) {
    const std::string_view seen = cp852Text.substr(seenStart(cp852Text, encoding));
    if (dialect == CsvDialect::Excel && mayNotStayText(seen)) return asTextFormula(cp852Text);
    if (runsAsFormula(seen)) return "'" + std::string(cp852Text);
    return std::string(cp852Text);
}

std::string csvField(std::string_view encodedText, char separator) {
    if (encodedText.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
        return std::string(encodedText);
    }
    std::string quoted = "\"";
    for (char ch : encodedText) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    quoted += '"';
    return quoted;
}

namespace {

void writeCsvOverallRanking(CsvOut& out, const std::vector<RankingRow>& rows) {
    record(out, {hu("Hely"_cp852), hu("Csapat"_cp852), hu("Pont"_cp852)});
    for (const RankingRow& row : rows) {
        record(out, {std::to_string(row.place), spreadsheetText(out, row.name), points(row.value)});
    }
}

// A day not run yet ranks nobody: under the heading one record says so,
// in the team's column, the other fields empty.
void writeCsvDayRanking(CsvOut& out, int day, const std::vector<RankingRow>& rows, bool run) {
    record(out, {hu("Nap"_cp852), hu("Hely"_cp852), hu("Csapat"_cp852), hu("Pont"_cp852), hu("Vétel"_cp852),
                 hu("Jel"_cp852), hu("Vonal előtte"_cp852)});
    if (!run) {
        record(out, {std::to_string(day), "", notRunDayText(), "", "", "", ""});
        return;
    }
    for (const RankingRow& row : rows) {
        record(out, {std::to_string(day), std::to_string(row.place), spreadsheetText(out, row.name), points(row.value),
                     std::to_string(row.vetel), std::string(1, row.mark), row.separatorBefore ? "1" : "0"});
    }
}

void writeCsvTeamSheetHeading(CsvOut& out) {
    record(out, {hu("Csapat"_cp852), hu("Nap"_cp852), hu("Tétel"_cp852), hu("Hozott"_cp852), hu("Súly"_cp852),
                 hu("Pont"_cp852), hu("Max"_cp852)});
}

void writeCsvTeamSheet(CsvOut& out, const TeamSheet& sheet) {
    const std::string name = spreadsheetText(out, sheet.name);
    for (std::size_t k = 0; k < sheet.items.size(); ++k) {
        const TeamSheetItem& item = sheet.items[k];
        const std::string day = item.day == 0 ? std::string() : std::to_string(item.day);
        record(out, {name, day, withoutColon(item.label), points(item.broughtValue), item.weight,
                     points(item.weightedValue), maximum(item.maximumValue)});
        // A disqualified day: its items weigh nothing, which its last line says.
        const bool last = k + 1 == sheet.items.size() || sheet.items[k + 1].day != item.day;
        if (last && item.day != 0 && sheet.disqualified[static_cast<std::size_t>(item.day)]) {
            record(out, {name, day, hu("Kizárva"_cp852), "", "", "", ""});
        }
    }
    record(out, {name, "", hu("Összesen"_cp852), "", "", points(sheet.totalValue), "500.0"});
    record(out, {name, "", hu("Összesen ÷ 5"_cp852), "", "", points(sheet.fifthValue), "100.0"});
    record(out, {name, "", hu("Helyezés"_cp852), "", "", std::to_string(sheet.place), ""});
}

// The sheets of several teams are one table under one heading. The excel
// dialect starts with the byte-order mark, by which Excel knows UTF-8.
class CsvWriter final : public ReportWriter {
public:
    void configure(const ReportOptions& options) override {
        dialect_ = options.csvDialect.value_or(CsvDialect::Rfc4180);
    }
    void begin(LineSink& lines, const Competition& competition, const PageInfo&) override {
        run_ = daysRun(competition);
        if (dialect_ == CsvDialect::Excel) lines.encodedText(Utf8ByteOrderMark);
    }
    void list(LineSink& lines, int list, const std::vector<RankingRow>& rows) override {
        CsvOut out{lines, dialect_};
        if (partsWritten_++ > 0) lines.blank();
        if (list == OverallList) {
            writeCsvOverallRanking(out, rows);
        } else {
            writeCsvDayRanking(out, list, rows, run_[static_cast<std::size_t>(list)]);
        }
    }
    void teamSheet(LineSink& lines, const TeamSheet& sheet) override {
        CsvOut out{lines, dialect_};
        if (partsWritten_++ == 0) writeCsvTeamSheetHeading(out);
        writeCsvTeamSheet(out, sheet);
    }
    void end(LineSink&) override {}

private:
    CsvDialect dialect_ = CsvDialect::Rfc4180;
    int partsWritten_ = 0;
    std::array<bool, Days + 1> run_{};
};

}  // namespace

std::unique_ptr<ReportWriter> makeCsvWriter() { return std::make_unique<CsvWriter>(); }

}  // namespace zk::report
