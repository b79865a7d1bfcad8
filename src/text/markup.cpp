#include "text/markup.h"

namespace zk::utf8 {

void appendMarkupEscaped(std::string& out, std::string_view text) {
    for (char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(ch);
        }
    }
}

std::string markupEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendMarkupEscaped(out, text);
    return out;
}

}  // namespace zk::utf8
