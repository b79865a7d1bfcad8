#include "report/report_options.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "extended/extended.h"
#include "report/output_encoding.h"
#include "text/printable.h"

namespace zk::report {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool setFormat(ReportOptions& options, std::string_view value) {
    const std::string v = lowered(value);
    if (v == "text") {
        options.format = OutputFormat::Text;
    } else if (v == "csv") {
        options.format = OutputFormat::Csv;
    } else if (v == "html") {
        options.format = OutputFormat::Html;
    } else {
        return false;
    }
    return true;
}

bool setEncoding(ReportOptions& options, std::string_view value) {
    const std::string v = lowered(value);
    if (v == "utf-8" || v == "utf8") {
        options.encoding = OutputEncoding::Utf8;
    } else if (v == "cp852") {
        options.encoding = OutputEncoding::Cp852;
    } else {
        return false;
    }
    return true;
}

bool setList(ReportOptions& options, std::string_view value) {
    const std::string v = lowered(value);
    if (v == "overall") {
        options.list = OverallList;
    } else if (v.size() == 1 && v[0] >= '1' && v[0] <= '4') {
        options.list = v[0] - '0';
    } else {
        return false;
    }
    return true;
}

// Whole seconds, 1 to a day, in plain digits.
bool setRefresh(ReportOptions& options, std::string_view value) {
    if (value.empty() || value.size() > 5) return false;
    int seconds = 0;
    for (char ch : value) {
        if (ch < '0' || ch > '9') return false;
        seconds = seconds * 10 + (ch - '0');
    }
    if (seconds < 1 || seconds > MaxRefreshSeconds) return false;
    options.refreshSeconds = seconds;
    return true;
}

}  // namespace

ParsedOptions parseReportOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    ReportOptions& options = parsed.options;
    bool haveDirectory = false;
    bool optionsEnded = false;
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    // Every option may be given once: a second one is refused rather than
    // taken over the first, since a command line that says two things has
    // no meaning a reader could rely on.
    std::set<std::string> given;
    auto givenTwice = [&](const std::string& name) { return !given.insert(name).second; };

    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            if (haveDirectory) return fail("more than one data directory: " + utf8::printable(arg));
            options.dataDirectory = arg;
            haveDirectory = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            const std::string name = arg == "-h" ? "--help" : arg;
            if (givenTwice(name)) return fail(name + " is given more than once");
            (name == "--help" ? options.help : options.version) = true;
            continue;
        }
        if (arg == "--watch" || arg == "--quiet") {
            if (givenTwice(arg)) return fail(arg + " is given more than once");
            (arg == "--watch" ? options.watch : options.quiet) = true;
            continue;
        }

        // Options with a value: "--name value" or "--name=value".
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name != "--format" && name != "--encoding" && name != "--list" && name != "--team" && name != "--refresh" &&
            name != "--output") {
            return fail("unknown option: " + utf8::printable(arg));
        }
        if (!value) {
            if (k + 1 >= args.size()) return fail("option " + name + " needs a value");
            value = args[++k];
        }
        if (givenTwice(name)) return fail(name + " is given more than once");
        if (name == "--format") {
            if (!setFormat(options, *value)) {
                return fail("--format is text, csv or html, not " + utf8::printable(*value));
            }
        } else if (name == "--encoding") {
            if (!setEncoding(options, *value)) {
                return fail("--encoding is utf-8 or cp852, not " + utf8::printable(*value));
            }
        } else if (name == "--list") {
            if (!setList(options, *value)) {
                return fail("--list is overall, 1, 2, 3 or 4, not " + utf8::printable(*value));
            }
        } else if (name == "--refresh") {
            if (!setRefresh(options, *value)) {
                return fail("--refresh is a number of seconds from 1 to " + std::to_string(MaxRefreshSeconds) + ", not " +
                            utf8::printable(*value));
            }
        } else if (name == "--output") {
            if (value->empty()) return fail("--output needs a file name");
            options.output = *value;
        } else {
            options.team = *value;
        }
    }
    if (options.team && options.list) return fail("--team and --list cannot be combined");
    // A page is UTF-8 for every browser; code page 852 is no encoding a
    // browser knows, so the page is never written in it.
    if (options.format == OutputFormat::Html && options.encoding == OutputEncoding::Cp852) {
        return fail("--format html is always UTF-8 and cannot be combined with --encoding cp852");
    }
    if (options.refreshSeconds && options.format != OutputFormat::Html) {
        return fail("--refresh is for --format html only");
    }
    if (options.watch && !options.output) return fail("--watch needs --output FILE");
    if (options.quiet && !options.watch) return fail("--quiet is for --watch only");
    if (options.watch && !options.refreshSeconds && options.format == OutputFormat::Html) {
        options.refreshSeconds = WatchRefreshSeconds;
    }
    return parsed;
}

std::string usageText() {
    return "Usage: zerkam15-report [options] [DATADIR/]\n"
           "Prints the rankings of the Zerkam 15 team competition as the viewer computes\n"
           "them, every team of every list, for printing or for spreadsheets.\n"
           "Reads DATADIR/15korvex.dat (the directory is joined to the file name as given,\n"
           "so it needs its trailing separator); without DATADIR the current directory.\n"
           "The file is only read.\n"
           "\n"
           "  --list overall|1|2|3|4  only the overall ranking or one day's ranking\n"
           "  --team NAME             the team's overall sheet instead of the rankings\n"
           "                          (exact name first, then regardless of case)\n"
           "  --format text|csv|html  plain text for printing (default), CSV (RFC 4180)\n"
           "                          or one self-contained HTML page (always UTF-8)\n"
           "  --encoding utf-8|cp852  output in UTF-8 (default) or in code page 852\n"
           "  --refresh SECONDS       the HTML page reloads itself every SECONDS (1-86400)\n"
           "  --output FILE           write FILE instead of standard output, atomically\n"
           "                          (a temporary file beside it, then renamed)\n"
           "  --watch                 with --output: keep running and write FILE again\n"
           "                          whenever the data file changes; Ctrl-C ends it\n"
           "  --quiet                 with --watch: tell only what goes wrong\n"
           "  --help                  show this text and exit\n"
           "  --version               show the version and exit\n"
           "Each option may be given once; a repeated one is a wrong command line.\n"
           "\n"
           "Exit codes: 0 done (--watch: ended by Ctrl-C or SIGTERM); 1 the data file\n"
           "cannot be opened, no team of that name, or the output cannot be written\n"
           "(an old FILE then stays as it was); 2 wrong command line; 100 the data file\n"
           "is truncated (\"Runtime error 100\").\n";
}

std::string versionText(std::string_view version) {
    return "zerkam15-report " + std::string(version) + "\npoints computed with " + std::string(ExtendedImplementation) +
           "\n";
}

}  // namespace zk::report
