#include "report/csv_report.h"

#include <vector>

#include "text/cp852_text.h"
#include "values/number_texts.h"

namespace zk::report {
namespace {

// A record of code page 852 field texts.
void record(LineSink& out, const std::vector<std::string>& fields) {
    std::string bytes;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) bytes += ',';
        bytes += csvField(encodeText(fields[k], out.encoding()));
    }
    out.encodedLine(bytes);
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

}  // namespace

std::string spreadsheetText(std::string_view cp852Text) {
    if (cp852Text.empty() || std::string_view("=+-@").find(cp852Text.front()) == std::string_view::npos ||
        cp852Text == "-" || isNumber(cp852Text)) {
        return std::string(cp852Text);
    }
    return "'" + std::string(cp852Text);
}

std::string csvField(std::string_view encodedText) {
    if (encodedText.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(encodedText);
    std::string quoted = "\"";
    for (char ch : encodedText) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    quoted += '"';
    return quoted;
}

namespace {

void writeCsvOverallRanking(LineSink& out, const std::vector<RankingRow>& rows) {
    record(out, {hu("Hely"_cp852), hu("Csapat"_cp852), hu("Pont"_cp852)});
    for (const RankingRow& row : rows) {
        record(out, {std::to_string(row.place), spreadsheetText(row.name), points(row.value)});
    }
}

void writeCsvDayRanking(LineSink& out, int day, const std::vector<RankingRow>& rows) {
    record(out, {hu("Nap"_cp852), hu("Hely"_cp852), hu("Csapat"_cp852), hu("Pont"_cp852), hu("Vétel"_cp852),
                 hu("Jel"_cp852), hu("Vonal előtte"_cp852)});
    for (const RankingRow& row : rows) {
        record(out, {std::to_string(day), std::to_string(row.place), spreadsheetText(row.name), points(row.value),
                     std::to_string(row.vetel), std::string(1, row.mark), row.separatorBefore ? "1" : "0"});
    }
}

void writeCsvTeamSheetHeading(LineSink& out) {
    record(out, {hu("Csapat"_cp852), hu("Nap"_cp852), hu("Tétel"_cp852), hu("Hozott"_cp852), hu("Súly"_cp852),
                 hu("Pont"_cp852), hu("Max"_cp852)});
}

void writeCsvTeamSheet(LineSink& out, const TeamSheet& sheet) {
    const std::string name = spreadsheetText(sheet.name);
    for (const TeamSheetItem& item : sheet.items) {
        record(out, {name, item.day == 0 ? std::string() : std::to_string(item.day), withoutColon(item.label),
                     points(item.broughtValue), item.weight, points(item.weightedValue), maximum(item.maximumValue)});
    }
    record(out, {name, "", hu("Összesen"_cp852), "", "", points(sheet.totalValue), "500.0"});
    record(out, {name, "", hu("Összesen ÷ 5"_cp852), "", "", points(sheet.fifthValue), "100.0"});
    record(out, {name, "", hu("Helyezés"_cp852), "", "", std::to_string(sheet.place), ""});
}

// The sheets of several teams are one table under one heading.
class CsvWriter final : public ReportWriter {
public:
    void begin(LineSink&, const Competition&, const PageInfo&) override {}
    void list(LineSink& out, int list, const std::vector<RankingRow>& rows) override {
        if (partsWritten_++ > 0) out.blank();
        if (list == OverallList) {
            writeCsvOverallRanking(out, rows);
        } else {
            writeCsvDayRanking(out, list, rows);
        }
    }
    void teamSheet(LineSink& out, const TeamSheet& sheet) override {
        if (partsWritten_++ == 0) writeCsvTeamSheetHeading(out);
        writeCsvTeamSheet(out, sheet);
    }
    void end(LineSink&) override {}

private:
    int partsWritten_ = 0;
};

}  // namespace

std::unique_ptr<ReportWriter> makeCsvWriter() { return std::make_unique<CsvWriter>(); }

}  // namespace zk::report
