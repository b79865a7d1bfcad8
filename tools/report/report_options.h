#pragma once
// The command line of zerkam15-report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/output_encoding.h"
#include "shell/command_line.h"

namespace zk::report {

enum class OutputFormat { Text, Csv, Html, Board };

// The spelling of a CSV report. Rfc4180 (the default): UTF-8 or code page
// 852 as --encoding says, "," between fields, a decimal point, CR LF, no
// byte-order mark. Excel, for a spreadsheet of a Hungarian office: UTF-8
// with a byte-order mark, ";" between fields, a decimal comma, CR LF, and
// a name a spreadsheet would turn into a number or a formula written as
// the formula ="name", whose value is the name as text.
enum class CsvDialect { Rfc4180, Excel };

// The longest --refresh: a day.
inline constexpr int MaxRefreshSeconds = 86400;

// Which list: 0 for the overall ranking, 1..4 for a day.
inline constexpr int OverallList = 0;

// Where --serve listens: an IPv4 or IPv6 address as written (checked when
// it is bound) and a port, 0 for one the system picks.
inline constexpr std::string_view DefaultServeAddress = "127.0.0.1";
struct ServeAddress {
    std::string address{DefaultServeAddress};
    int port = 0;
};

struct ReportOptions {
    OutputFormat format = OutputFormat::Text;
    OutputEncoding encoding = OutputEncoding::Utf8;
    std::optional<CsvDialect> csvDialect;  // given only with --format csv; Rfc4180 when empty
    std::optional<int> list;         // all lists when empty
    std::optional<std::string> team; // a team's overall sheet instead of the lists
    std::optional<int> refreshSeconds; // the HTML page reloads itself this often when given
    std::string dataDirectory;       // joined to "15korvex.dat" as it stands
    std::optional<std::string> output;  // a file written atomically instead of standard output
    bool watch = false;                 // with output: written again whenever the data file changes
    std::optional<ServeAddress> serve;  // serve the pages there, kept current as --watch keeps the output
    bool quiet = false;                 // with watch or serve: only what goes wrong is told on standard error
    bool light = false;                 // the board in dark on light instead of light on dark (the output's or the served one)
    bool decimalPoint = false;          // the page and the board write 88.034, not 88,034
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    ReportOptions options;
    std::string error;  // empty when the command line is valid
};

// The option table of zerkam15-report, from which both the reading and
// --help are made.
const ProgramCommandLine& reportCommandLine();

ParsedOptions parseReportOptions(const std::vector<std::string>& args);

// A page kept current by --watch asks the browser to load it again this
// often unless --refresh says otherwise, so that a board follows along;
// other formats have no refresh.
inline constexpr int WatchRefreshSeconds = 10;

std::string usageText();
std::string versionText(std::string_view version);

}  // namespace zk::report
