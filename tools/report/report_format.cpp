#include "report/report_format.h"

#include <array>

#include "report/board_report.h"
#include "report/csv_report.h"
#include "report/html_report.h"
#include "report/text_report.h"

namespace zk::report {
namespace {

const std::array<ReportFormat, 4> kFormats{{
    {OutputFormat::Text, "text", "plain text for printing (default)", "\n", false, false, false, false,
     makeTextWriter},
    {OutputFormat::Csv, "csv", "CSV (RFC 4180)", CsvLineEnd, false, false, false, false, makeCsvWriter},
    {OutputFormat::Html, "html", "one self-contained HTML page (always UTF-8)", "\n", true, true, false, true,
     makeHtmlWriter},
    {OutputFormat::Board, "board", "one HTML screen for a projector", "\n", true, true, true,
     false, makeBoardWriter},
}};

}  // namespace

std::span<const ReportFormat> reportFormats() { return kFormats; }

const ReportFormat& reportFormat(OutputFormat format) {
    for (const ReportFormat& entry : kFormats) {
        if (entry.format == format) return entry;
    }
    return kFormats.front();
}

}  // namespace zk::report
