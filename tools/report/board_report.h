#pragma once
// The board: the overall ranking as one screen for a projector across a
// room (1920 x 1080, and any 16:9 window alike): the competition's name and
// when the page was made large at the top, then every team in one row of
// place, name, the day points of days 1..4, the frame game points and the
// total, all 30 teams at once without scrolling, the text at least 28
// pixels high on 1920 x 1080; fewer teams fill the height in taller rows.
// Light on black, or black on white with --light. A self-contained UTF-8
// page like the results page: inline style, nothing loaded from elsewhere,
// so that it works from file:// and from a server alike; it reloads itself
// with --refresh, and served it follows the data in place with the results
// page's script.

#include <memory>

#include "report/report_format.h"

namespace zk::report {

std::unique_ptr<ReportWriter> makeBoardWriter();

}  // namespace zk::report
