#pragma once
// The pages zerkam15-report --serve serves, made from the data file in
// memory, all at once after each change of it:
//   /              the results page (as --format html makes it, but for the
//                  team sheets: the names lead to the teams' own pages)
//   /board         the board for the projector (as --format board makes it)
//   /csapat/N      team N's page (as --format html --team makes it, with a
//                  way back to /), N the team's place in name order, 1 to
//                  the number of teams, the order of the viewer's team menu
//   /eredmeny.csv  the CSV (as --format csv makes it)
//   /allapot       the state of the site, new with every build: the pages
//                  ask for it to follow the data in place (LiveStatePath)
// Every page in UTF-8; the pages that refresh follow the data with their
// script, and without one reload every --refresh seconds (10 unless given).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_format.h"
#include "report/report_options.h"
#include "report/report_run.h"
#include "report/results_server.h"

namespace zk::report {

inline constexpr std::string_view ResultsPath = "/";
inline constexpr std::string_view BoardPath = "/board";
inline constexpr std::string_view TeamPathPrefix = "/csapat/";
inline constexpr std::string_view CsvPath = "/eredmeny.csv";

// The format the board is made in, when this build has one.
const ReportFormat* boardFormat();

struct SiteBuild {
    std::shared_ptr<const ServedSite> site;  // none when the data file could not be read
    ReportResult failure;                    // why not
};

// The pages of the options' data file; served says where they are served
// for the board and the results page to show (none: they show no address).
SiteBuild buildSite(const ReportOptions& options, const std::optional<ServedAt>& served);

// Where phones open the pages served on address:port: the address itself,
// or for an address that stands for every interface (0.0.0.0, ::) each of
// the room's addresses; an IPv6 address in brackets. "http://A:P/".
std::vector<std::string> servedUrls(const std::string& address, int port, const std::vector<std::string>& room);

// True for an address only this machine reaches (127.0.0.0/8, ::1).
bool isLoopbackAddress(const std::string& address);

}  // namespace zk::report
