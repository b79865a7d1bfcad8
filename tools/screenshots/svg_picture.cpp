#include "screenshots/svg_picture.h"

#include <cstdint>

#include "text/cp852_table.h"
#include "text/markup.h"
#include "text/utf8.h"

namespace zk::screenshots {

namespace {

constexpr int kWidth = ScreenModel::Columns * kCellWidth;
constexpr int kHeight = ScreenModel::Rows * kCellHeight;
// The baseline of the text within its cell: 12 of 16 leaves room for the
// descenders of g, j, p, q, y and the lower half of the frame characters.
constexpr int kBaseline = 12;
constexpr int kFontSize = 15;

int foregroundOf(std::uint8_t attr) { return attr & 0x0F; }
// The screen keeps three bits of background; the fourth (blinking on the
// PC) is not drawn.
int backgroundOf(std::uint8_t attr) { return (attr >> 4) & 0x07; }

// A cell that draws nothing but its background.
bool blank(std::uint8_t ch) { return cp852::toUnicode(ch) == U' '; }

void appendEscaped(std::string& out, char32_t c) {
    std::string character;
    utf8::append(character, c);
    utf8::appendMarkupEscaped(out, character);
}

void appendEscaped(std::string& out, std::string_view utf8Text) { utf8::appendMarkupEscaped(out, utf8Text); }

std::string number(int n) { return std::to_string(n); }

void appendBackgrounds(std::string& out, const ScreenModel& screen) {
    out += "<g shape-rendering=\"crispEdges\">\n";
    for (int row = 1; row <= ScreenModel::Rows; ++row) {
        int column = 1;
        while (column <= ScreenModel::Columns) {
            const int colour = backgroundOf(screen.cell(column, row).attr);
            int end = column + 1;
            while (end <= ScreenModel::Columns && backgroundOf(screen.cell(end, row).attr) == colour) ++end;
            out += "<rect x=\"" + number((column - 1) * kCellWidth) + "\" y=\"" + number((row - 1) * kCellHeight) +
                   "\" width=\"" + number((end - column) * kCellWidth) + "\" height=\"" + number(kCellHeight) +
                   "\" fill=\"" + std::string(kPalette[static_cast<std::size_t>(colour)]) + "\"/>\n";
            column = end;
        }
    }
    out += "</g>\n";
}

void appendTexts(std::string& out, const ScreenModel& screen) {
    out += "<g font-family=\"" + std::string(kFontFamily) + "\" font-size=\"" + number(kFontSize) +
           "\" xml:space=\"preserve\">\n";
    for (int row = 1; row <= ScreenModel::Rows; ++row) {
        int column = 1;
        while (column <= ScreenModel::Columns) {
            const Cell& first = screen.cell(column, row);
            if (blank(first.ch)) {
                ++column;
                continue;
            }
            const int colour = foregroundOf(first.attr);
            std::string xs;
            std::string characters;
            while (column <= ScreenModel::Columns) {
                const Cell& cell = screen.cell(column, row);
                if (blank(cell.ch) || foregroundOf(cell.attr) != colour) break;
                if (!xs.empty()) xs += ' ';
                xs += number((column - 1) * kCellWidth);
                appendEscaped(characters, cp852::toUnicode(cell.ch));
                ++column;
            }
            out += "<text x=\"" + xs + "\" y=\"" + number((row - 1) * kCellHeight + kBaseline) + "\" fill=\"" +
                   std::string(kPalette[static_cast<std::size_t>(colour)]) + "\">" + characters + "</text>\n";
        }
    }
    out += "</g>\n";
}

}  // namespace

std::string svgOfScreen(const ScreenModel& screen, std::string_view title) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" + number(kHeight) +
           "\" viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) + "\" role=\"img\">\n";
    out += "<title>";
    appendEscaped(out, title);
    out += "</title>\n";
    appendBackgrounds(out, screen);
    appendTexts(out, screen);
    out += "</svg>\n";
    return out;
}

}  // namespace zk::screenshots
