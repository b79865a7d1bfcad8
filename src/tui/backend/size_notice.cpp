#include "tui/backend/size_notice.h"

#include <sstream>

#include "tui/screen_model.h"

namespace zk::backend {

bool terminalFits(int columns, int rows) { return columns >= ScreenModel::Columns && rows >= ScreenModel::Rows; }

std::vector<std::string> sizeNoticeLines(int columns, int rows) {
    const std::string text = "Zerkam 15 needs a terminal of at least 80 x 25; now " + std::to_string(columns) + " x " +
                             std::to_string(rows) + ". Enlarge it to go on, or press Ctrl-C to quit.";
    const std::size_t width = columns < 1 ? 1 : static_cast<std::size_t>(columns);
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        while (word.size() > width) {  // a word longer than the line is cut
            if (!line.empty()) lines.push_back(std::move(line)), line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (word.empty()) continue;
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() <= width) {
            line += ' ' + word;
        } else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace zk::backend
