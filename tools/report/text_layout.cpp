#include "report/text_layout.h"

namespace zk::report {

std::string padRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out += text;
    return out;
}

void placeAt(std::string& line, std::size_t column, std::string_view text) {
    if (line.size() < column) line.append(column - line.size(), ' ');
    line += text;
}

std::string withoutColon(std::string_view label) {
    if (!label.empty() && label.back() == ':') label.remove_suffix(1);
    return std::string(label);
}

void LineSink::line(std::string_view cp852Text) {
    while (!cp852Text.empty() && cp852Text.back() == ' ') cp852Text.remove_suffix(1);
    bytes_ += encodeText(cp852Text, encoding_);
    bytes_ += lineEnd_;
}

void LineSink::encodedLine(std::string_view bytes) {
    bytes_ += bytes;
    bytes_ += lineEnd_;
}

}  // namespace zk::report
