#pragma once
// A table of comma- or semicolon-separated values as spreadsheets save it:
// LibreOffice Calc (UTF-8, `,`, LF) and Excel ("CSV UTF-8": a byte-order
// mark, `;` in a Hungarian Excel, CR LF) alike. Fields in double quotes may
// hold the separator, line breaks and quotes doubled (""); the separator is
// the one of `,` and `;` that the first line has more of outside quotes,
// or the one an Excel line "sep=;" before it names.

#include <string>
#include <string_view>
#include <vector>

namespace zk::datafile {

struct CsvRecord {
    int line = 0;  // the line of the file it starts on, from 1
    std::vector<std::string> fields;  // UTF-8, as they stand (quotes undone)
};

struct CsvTable {
    char separator = ',';
    std::vector<CsvRecord> records;
};

// The records of bytes. False, with the reason in error (in the user's
// language), for a text that is not UTF-8 or a quoted field never closed.
bool readCsv(std::string_view bytes, CsvTable& table, std::string& error);

}  // namespace zk::datafile
