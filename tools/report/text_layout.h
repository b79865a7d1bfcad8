#pragma once
// Building fixed-column lines of code page 852 text, where one byte is one
// column, and collecting them as output bytes.

#include <cstddef>
#include <string>
#include <string_view>

#include "report/output_encoding.h"

namespace zk::report {

std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);
// Appends text at the 0-based column, filling the gap with spaces.
void placeAt(std::string& line, std::size_t column, std::string_view text);
// A sheet label as a table heading: "Menetidő:" as "Menetidő".
std::string withoutColon(std::string_view label);

// Output lines: each code page 852 line is encoded and ended.
class LineSink {
public:
    LineSink(OutputEncoding encoding, std::string_view lineEnd) : encoding_(encoding), lineEnd_(lineEnd) {}
    // Trailing spaces are dropped: they only cost a printer time.
    void line(std::string_view cp852Text);
    // A line made of pieces that have been encoded already.
    void encodedLine(std::string_view bytes);
    void blank() { bytes_ += lineEnd_; }
    // Encoded bytes without a line end (a byte-order mark).
    void encodedText(std::string_view bytes) { bytes_ += bytes; }
    OutputEncoding encoding() const { return encoding_; }
    const std::string& bytes() const { return bytes_; }

private:
    OutputEncoding encoding_;
    std::string lineEnd_;
    std::string bytes_;
};

}  // namespace zk::report
