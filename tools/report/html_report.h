#pragma once
// The HTML page: one self-contained UTF-8 page with the content of the text
// report (the header, the rankings or the team sheets) as tables that a
// screen reader can follow; inline CSS for a phone, a projector and A4 paper;
// no script, nothing loaded from elsewhere. It begins with the head (with
// its style sheet, and a refresh when asked for) and the header with the
// terrain and the day names; the lists or sheets are the sections of <main>.
// Its sink must be a UTF-8 one.

#include <memory>
#include <string>
#include <string_view>

#include "report/report_format.h"

namespace zk::report {

// A code page 852 text as page text: UTF-8 with the PC glyphs for control
// bytes (as the UTF-8 text report shows them), and <, >, &, " and ' as
// character references.
std::string htmlText(std::string_view cp852Text);

std::unique_ptr<ReportWriter> makeHtmlWriter();

}  // namespace zk::report
