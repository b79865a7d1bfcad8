/*
 * Turns a report, printed as text or parsed from HTML, into a ReportPage of the same shape, with
 * the terrain, the days and the tables in order, so that the two forms can be compared cell by
 * cell. The text reader splits the text into lines and passes one index k from parser to parser;
 * each parser takes its table and leaves k behind it. Text cells are cut at fixed character
 * columns, while HTML cells come from the elements. Differences of form are evened out while
 * reading, and a layout that breaks one of the checks throws std::runtime_error rather than giving
 * a partial page.
 */
#include "report/report_tables.h"

#include <stdexcept>
#include <utility>

#include "text/utf8.h"

namespace zk::test {
namespace {

// Strips spaces only: newlines and tabs stay, which the check for stray text in cellsOf relies on.
// A text of nothing but spaces gives an empty string.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// A line as its characters, one UTF-8 sequence each, so that a column is a
// character as on the printer.
std::vector<std::string> characters(std::string_view line) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size();) {
        // The loop moves on by this length, so it ends only if decodeAt gives at least 1 for every
        // position before the end.
        const std::size_t n = utf8::decodeAt(line, i).length;
        out.emplace_back(line.substr(i, n));
        i += n;
    }
    return out;
}

// Columns [from, to) of a line, trimmed.
std::string columns(std::string_view line, std::size_t from, std::size_t to = std::string::npos) {
    const std::vector<std::string> chars = characters(line);
    std::string out;
    for (std::size_t k = from; k < chars.size() && k < to; ++k) out += chars[k];
    return trimmed(out);
}

// Splits on runs of spaces and gives no empty words. Working on bytes is enough, as the byte of a
// space never occurs inside a longer UTF-8 sequence.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// Blank lines are kept as empty strings, since the parsers find the end of a table by them:
// "a\n\nb\n" gives "a", "" and "b". An empty text gives no lines.
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) throw std::runtime_error("text: the last line has no line end");
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string withoutColon(std::string text) {
    if (!text.empty() && text.back() == ':') text.pop_back();
    return text;
}

// A team sheet of the text from its title line on; k is left after it.
ReportTable textSheet(const std::vector<std::string>& all, std::size_t& k) {
    ReportTable table;
    table.title = all[k++];
    ++k;  // blank
    for (const std::string& word : words(all[k++])) table.heading.push_back(withoutColon(word));
    // The rows below have six cells, the first two being the day and the item; these headings go
    // in front of the words of the printed line to match them.
    table.heading.insert(table.heading.begin(), {"Nap", "Tétel"});
    while (k < all.size()) {
        const std::string& line = all[k];
        if (line.empty()) {
            ++k;
            continue;
        }
        // The label decides the kind of the row. The total and the exclusion must be handled
        // before the weight is read, because a line without a weight throws there.
        const std::string label = columns(line, 8, 20);
        if (label == "Összesen:") {
            const std::string place = columns(line, 20, 38);  // "(2. helyezés)"
            table.rows.push_back({"", "Összesen", "", "", columns(line, 38, 45), columns(line, 47)});
            // The line right after the total holds its fifth. at() throws if the text ends before
            // it.
            const std::string& fifth = all.at(k + 1);
            table.rows.push_back({"", "Összesen ÷ 5", "", "", columns(fifth, 38, 45), columns(fifth, 47)});
            // Takes what stands between the bracket and the first space: in "(2. helyezés)" the
            // space is at 3, so two characters from 1 give "2.".
            table.rows.push_back({"", "Helyezés", "", "", place.substr(1, place.find(' ') - 1), ""});
            k += 2;
            break;
        }
        if (label == "Kizárva:") {
            table.rows.push_back({"", "Kizárva", columns(line, 20), "", "", ""});
            ++k;
            continue;
        }
        std::string weight = columns(line, 29, 37);  // "* 1.00 ="
        // Guards the cut below: only with this shape do the four characters from position 2 of "*
        // 1.00 =" make up the weight, "1.00".
        if (weight.size() != 8 || weight.rfind("* ", 0) != 0) throw std::runtime_error("text: weight " + weight);
        table.rows.push_back({columns(line, 0, 8), withoutColon(label), columns(line, 20, 27), weight.substr(2, 4),
                              columns(line, 38, 45), columns(line, 47)});
        ++k;
    }
    // One entry for each row, as in textRanking, so that both vectors can be read with the same
    // index.
    table.lineBefore.assign(table.rows.size(), false);
    return table;
}

ReportTable textRanking(const std::vector<std::string>& all, std::size_t& k) {
    ReportTable table;
    table.title = all[k++];
    ++k;  // blank
    const std::string headingLine = all[k++];
    // A day not run yet: the line that says so, no table.
    if (headingLine == "Még nincs eredmény") {
        table.legend = headingLine;
        return table;
    }
    table.heading = words(headingLine);
    // Five single words mean a day's ranking; any other count is taken as the overall one, whose
    // headings are then cut again by columns because splitting at spaces breaks them up.
    const bool day = table.heading.size() == 5;
    // The overall ranking: place, team, the four days, the frame game and
    // the total in their columns, under headings of two words.
    const bool overall = !day;
    // The end of each range is excluded, and characters between ranges, such as 4 and 5, are not
    // read at all. A change of the printed layout has to be followed here.
    const std::vector<std::pair<std::size_t, std::size_t>> overallColumns = {
        {0, 4}, {6, 26}, {28, 35}, {36, 43}, {44, 51}, {52, 59}, {60, 70}, {71, 79}};
    if (overall) {
        table.heading.clear();
        for (const auto& [from, to] : overallColumns) table.heading.push_back(columns(headingLine, from, to));
    }
    bool line = false;
    while (k < all.size() && !all[k].empty()) {
        const std::string& text = all[k++];
        // A line of dashes is no row: it sets the flag for the next row, which stores and clears
        // it. An empty line would pass this test too, but the loop ends before one.
        if (text.find_first_not_of('-') == std::string::npos) {
            line = true;
            continue;
        }
        std::vector<std::string> row{columns(text, 0, 4), columns(text, 6, 26), columns(text, 28, 35)};
        if (overall) {
            row.clear();
            for (const auto& [from, to] : overallColumns) row.push_back(columns(text, from, to));
        }
        if (day) {
            row.push_back(columns(text, 37, 42));
            row.push_back(columns(text, 44));
        }
        table.rows.push_back(row);
        table.lineBefore.push_back(line);
        line = false;
    }
    // The lines under the table, up to the next blank one.
    ++k;  // blank
    while (k < all.size() && !all[k].empty()) table.legend += (table.legend.empty() ? "" : " ") + all[k++];
    return table;
}

// Between cells only line breaks and the spaces around them may stand, as in "\n    "; other text
// throws, so content outside the cells cannot go unnoticed.
std::vector<std::string> cellsOf(const HtmlNode& row) {
    std::vector<std::string> cells;
    for (const HtmlNode& cell : row.children) {
        if (cell.isText) {
            if (trimmed(cell.text).find_first_not_of('\n') != std::string::npos) {
                throw std::runtime_error("HTML: text between cells");
            }
            continue;
        }
        if (cell.name != "td" && cell.name != "th") throw std::runtime_error("HTML: <" + cell.name + "> in a row");
        cells.push_back(trimmed(cell.textContent()));
    }
    return cells;
}

}  // namespace

ReportPage readTextReport(std::string_view text) {
    const std::vector<std::string> all = lines(text);
    ReportPage page;
    if (all.size() < 6 || all[0] != "Zerkam 15 kiértékelés") throw std::runtime_error("text: no header");
    page.header.terrain = columns(all[1], 8);
    for (std::size_t d = 2; d < 6; ++d) page.header.days.push_back(columns(all[d], 8));
    std::size_t k = 6;
    while (k < all.size()) {
        if (all[k].empty()) {
            ++k;
            continue;
        }
        // A day's title has the same ending as a team sheet, so the longer ending is ruled out:
        // "1. nap (összesítő)" is read as a ranking, "Alfa (összesítő)" as a sheet.
        page.tables.push_back(endsWith(all[k], " (összesítő)") && !endsWith(all[k], ". nap (összesítő)")
                                  ? textSheet(all, k)
                                  : textRanking(all, k));
    }
    return page;
}

ReportPage readHtmlReport(const HtmlNode& html) {
    ReportPage page;
    const auto headers = html.all("header");
    if (headers.size() != 1) throw std::runtime_error("HTML: not one <header>");
    const auto dds = headers[0]->all("dd");
    if (dds.size() != 2) throw std::runtime_error("HTML: the header has not two <dd>");
    page.header.terrain = trimmed(dds[0]->textContent());
    for (const HtmlNode* li : dds[1]->all("li")) page.header.days.push_back(trimmed(li->textContent()));

    for (const HtmlNode* section : html.all("section")) {
        // The list of the teams, where the contents lead, is no table of
        // the text report.
        if (section->attribute("id") == "csapatok") continue;
        const auto tables = section->childElements("table");
        const auto titles = section->childElements("h2");
        // A day not run yet: its title and the line that says so.
        if (tables.empty() && titles.size() == 1) {
            ReportTable read;
            read.title = titles[0]->textContent();
            for (const HtmlNode* p : section->childElements("p")) {
                read.legend += (read.legend.empty() ? "" : " ") + p->textContent();
            }
            page.tables.push_back(read);
            continue;
        }
        // A section without a table also ends here unless it has exactly one h2.
        if (tables.size() != 1) throw std::runtime_error("HTML: a section without its one table");
        const HtmlNode& table = *tables[0];
        ReportTable read;
        const auto captions = table.childElements("caption");
        if (captions.size() != 1) throw std::runtime_error("HTML: a table without its one caption");
        read.title = captions[0]->textContent();
        const auto heads = table.childElements("thead");
        if (heads.size() != 1) throw std::runtime_error("HTML: a table without its one thead");
        // With several rows in the thead the last one gives the heading.
        for (const HtmlNode* row : heads[0]->childElements("tr")) read.heading = cellsOf(*row);
        for (const HtmlNode* body : table.childElements("tbody")) {
            bool first = true;
            for (const HtmlNode* row : body->childElements("tr")) {
                std::vector<std::string> cells = cellsOf(*row);
                // The page writes the en dash of a day not run yet, which
                // code page 852 and so the text report lack, as "-".
                for (std::string& cell : cells) {
                    // Only a cell that is nothing but the dash changes; a dash within a longer
                    // text stays.
                    if (cell == "\xE2\x80\x93") cell = "-";
                }
                // A day's later rows on a team sheet: the day's heading
                // spans them.
                if (read.heading.size() == 6 && cells.size() == 5) cells.insert(cells.begin(), "");
                read.rows.push_back(cells);
                // Only the first row of a marked tbody gets the line, the counterpart of a line of
                // dashes in the text.
                read.lineBefore.push_back(first && body->attribute("class") == "vonal-utan");
                first = false;
            }
        }
        // The way back under a sheet is no part of it.
        for (const HtmlNode* p : section->childElements("p")) {
            if (p->attribute("class") == "vissza") continue;
            // Paragraphs are joined by one space, as textRanking joins its lines, so where the
            // text breaks its legend makes no difference.
            read.legend += (read.legend.empty() ? "" : " ") + p->textContent();
        }
        page.tables.push_back(read);
    }
    return page;
}

}  // namespace zk::test
