#include "tui/backend/size_notice.h"

#include <string_view>

#include "text/messages.h"
#include "text/utf8.h"
#include "tui/screen_model.h"

namespace zk::backend {
namespace {

// The notice's texts; {0} x {1} is the terminal's size now.
constexpr std::string_view kHungarian =
    "A Zerkam 15 legalább 80 x 25-ös terminált igényel; most {0} x {1}. Nagyítsa meg a folytatáshoz, vagy a "
    "kilépéshez nyomja meg a Ctrl-C-t.";
constexpr std::string_view kEnglish =
    "Zerkam 15 needs a terminal of at least 80 x 25; now {0} x {1}. Enlarge it to go on, or press Ctrl-C to quit.";

// A UTF-8 text cut into its characters, each kept as its bytes.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const utf8::DecodedCharacter d = utf8::decodeAt(text, at);
        out.emplace_back(text.substr(at, d.length));
        at += d.length;
    }
    return out;
}

// The words of text in lines of at most width characters.
void breakIntoLines(std::string_view text, std::size_t width, std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> words(1);
    for (std::string& c : characters(text)) {
        if (c == " ") {
            if (!words.back().empty()) words.emplace_back();
        } else {
            words.back().push_back(std::move(c));
        }
    }
    std::string line;
    std::size_t length = 0;  // of line, in characters
    auto flush = [&] {
        if (length > 0) lines.push_back(std::move(line));
        line.clear();
        length = 0;
    };
    for (const auto& word : words) {
        if (word.empty()) continue;
        if (length > 0 && length + 1 + word.size() <= width) {
            line += ' ';
            ++length;
        } else {
            flush();
        }
        for (const std::string& c : word) {  // a word longer than the line is cut
            if (length == width) flush();
            line += c;
            ++length;
        }
    }
    flush();
}

}  // namespace

bool terminalFits(int columns, int rows) { return columns >= ScreenModel::Columns && rows >= ScreenModel::Rows; }

std::vector<std::string> sizeNoticeLines(int columns, int rows) {
    const std::size_t width = columns < 1 ? 1 : static_cast<std::size_t>(columns);
    const std::string size[] = {std::to_string(columns), std::to_string(rows)};
    std::vector<std::string> lines;
    breakIntoLines(fillIn(kHungarian, {size[0], size[1]}), width, lines);
    lines.emplace_back();
    breakIntoLines(fillIn(kEnglish, {size[0], size[1]}), width, lines);
    return lines;
}

std::u32string noticeCharacters(const std::string& line) {
    std::u32string out;
    for (std::size_t at = 0; at < line.size();) {
        const utf8::DecodedCharacter d = utf8::decodeAt(line, at);
        out += d.status == utf8::Decoded::Character ? d.character : U'?';
        at += d.length;
    }
    return out;
}

}  // namespace zk::backend
