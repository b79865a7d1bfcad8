#pragma once
// The formats of zerkam15-report: one writer per format, each in its own
// file (text_report, csv_report, html_report), and the one table that names
// them. The report is made as begin, then the lists or the team sheets in
// their order, then end; whatever a format puts between two parts (a blank
// line, a heading written once) is the writer's own business.
//
// A new format is a new writer file, a value of OutputFormat and one row of
// reportFormats(): --format, --help and the checks of the command line are
// made from the table.

#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "report/ranking_rows.h"
#include "report/report_options.h"
#include "report/team_sheet.h"
#include "report/text_layout.h"

namespace zk::report {

// Where a served page can be opened: the address that phones in the room
// open, and a QR code of it as an inline SVG picture (empty where the build
// has no QR library). Served on loopback no phone reaches it: the url is
// empty and loopbackPort says on which port it is served, for the board to
// tell how to serve the room instead.
struct ServedAt {
    std::string url;
    std::string qrSvg;
    std::optional<int> loopbackPort;
};

// Where a page's team names lead: nowhere, to the sheets further down the
// same page, or to the team's own served page (/csapat/N).
enum class TeamLinks { None, OnPage, ServedPages };

// What a page says about itself besides the competition.
struct PageInfo {
    std::optional<int> refreshSeconds;  // only for a format that refreshes
    std::time_t madeAt = 0;             // shown as "Frissítve: ..." (reportTime)
    bool lightScheme = false;           // the board in dark on light
    bool sheetsFollow = false;          // the team sheets come after the lists
    TeamLinks teamLinks = TeamLinks::None;
    std::optional<ServedAt> served;     // a page served over HTTP: where the room opens it (the board shows it)
    bool decimalComma = true;           // the page and the board write 88,034 (not --decimal-point)
    // A served page that follows the data in place: the state of the site
    // it was made with (LiveStatePath), which its script polls; without a
    // script the timed refresh stays.
    std::optional<std::string> liveState;
    std::string backLink;               // a served team page: the address of the results it came from
};

class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    // Before begin: what of the command line concerns the format itself
    // (the CSV dialect); most formats take nothing.
    virtual void configure(const ReportOptions&) {}
    // Before the first list or sheet.
    virtual void begin(LineSink& out, const Competition& competition, const PageInfo& page) = 0;
    // One ranking: OverallList or a day 1..4.
    virtual void list(LineSink& out, int list, const std::vector<RankingRow>& rows) = 0;
    // One team's overall sheet.
    virtual void teamSheet(LineSink& out, const TeamSheet& sheet) = 0;
    // After the last list or sheet.
    virtual void end(LineSink& out) = 0;
};

struct ReportFormat {
    OutputFormat format;
    std::string_view name;         // as --format takes it (in any case)
    std::string_view description;  // its part of the --format text in --help
    std::string_view lineEnd;
    bool utf8Only;   // never written in code page 852
    bool refreshes;  // takes --refresh (and the refresh of --watch)
    bool overallOnly;   // shows the overall ranking alone: no --list, no --team
    bool sheetsFollow;  // the full report has every team's sheet after the lists
    std::unique_ptr<ReportWriter> (*makeWriter)();
};

// In the order --help lists them; the first is the default.
std::span<const ReportFormat> reportFormats();
const ReportFormat& reportFormat(OutputFormat format);

}  // namespace zk::report
