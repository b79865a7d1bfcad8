#include "report/report_options.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <vector>

#include "report/output_encoding.h"
#include "report/report_format.h"
#include "shell/command_line.h"
#include "shell/data_directory_argument.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::report {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "a, b or c"; lastSeparator stands before c.
std::string spokenList(const std::vector<std::string>& items, std::string_view lastSeparator = tr(" or ")) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) text += k + 1 == items.size() ? lastSeparator : ", ";
        text += items[k];
    }
    return text;
}

std::vector<std::string> formatNames() {
    std::vector<std::string> names;
    for (const ReportFormat& format : reportFormats()) names.emplace_back(format.name);
    return names;
}

std::string refused(std::string_view option, std::string_view what, std::string_view value) {
    return fillIn(tr("{0} is {1}, not {2}"), {option, what, utf8::printable(value)});
}

std::string setFormat(ReportOptions& options, std::string_view value) {
    const std::string v = lowered(value);
    for (const ReportFormat& format : reportFormats()) {
        if (v == format.name) {
            options.format = format.format;
            return {};
        }
    }
    return refused("--format", spokenList(formatNames()), value);
}

std::string setEncoding(ReportOptions& options, std::string_view value) {
    const std::string v = lowered(value);
    if (v == "utf-8" || v == "utf8") {
        options.encoding = OutputEncoding::Utf8;
    } else if (v == "cp852") {
        options.encoding = OutputEncoding::Cp852;
    } else {
        return refused("--encoding", tr("utf-8 or cp852"), value);
    }
    return {};
}

std::string setCsvDialect(ReportOptions& options, std::string_view value) {
    const std::string v = lowered(value);
    if (v == "rfc4180") {
        options.csvDialect = CsvDialect::Rfc4180;
    } else if (v == "excel") {
        options.csvDialect = CsvDialect::Excel;
    } else {
        return fillIn(tr("--csv-dialect is rfc4180 or excel, not {0}"), {utf8::printable(value)});
    }
    return {};
}

std::string setList(ReportOptions& options, std::string_view value) {
    const std::string v = lowered(value);
    if (v == "overall") {
        options.list = OverallList;
    } else if (v.size() == 1 && v[0] >= '1' && v[0] <= '4') {
        options.list = v[0] - '0';
    } else {
        return refused("--list", tr("overall, 1, 2, 3 or 4"), value);
    }
    return {};
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// A blank name would pick a team nobody named, or the first of several
// teams left without a name: such a team is taken by its number.
std::string setTeam(ReportOptions& options, std::string_view value) {
    if (isBlank(value)) return tr("--team needs a team name or a number in the team table (#N)");
    options.team = std::string(value);
    return {};
}

// Whole seconds, 1 to a day, in plain digits.
std::string setRefresh(ReportOptions& options, std::string_view value) {
    const std::string what = fillIn(tr("a number of seconds from 1 to {0}"), {std::to_string(MaxRefreshSeconds)});
    if (value.empty() || value.size() > 5) return refused("--refresh", what, value);
    int seconds = 0;
    for (char ch : value) {
        if (ch < '0' || ch > '9') return refused("--refresh", what, value);
        seconds = seconds * 10 + (ch - '0');
    }
    if (seconds < 1 || seconds > MaxRefreshSeconds) return refused("--refresh", what, value);
    options.refreshSeconds = seconds;
    return {};
}

std::string setOutput(ReportOptions& options, std::string_view value) {
    if (value.empty()) return tr("--output needs a file name");
    // "-" is no file name in any program of the viewer: standard output is
    // what the report goes to without --output, and a file named so is
    // "./-".
    if (value == "-") {
        return tr("--output - is refused: without --output the report goes to standard output; a file named - is ./-");
    }
    options.output = std::string(value);
    return {};
}

std::string setWatch(ReportOptions& options, std::string_view) {
    options.watch = true;
    return {};
}

// "[ADDRESS:]PORT": an IPv6 address in brackets ("[::]:8080"), the port
// in plain digits up to 65535.
std::string setServe(ReportOptions& options, std::string_view value) {
    const std::string what = tr("[ADDRESS:]PORT (a port from 0 to 65535, e.g. 8080 or 0.0.0.0:8080)");
    ServeAddress serve;
    std::string_view port = value;
    if (const std::size_t colon = value.rfind(':'); colon != std::string_view::npos) {
        std::string_view address = value.substr(0, colon);
        port = value.substr(colon + 1);
        if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
            address = address.substr(1, address.size() - 2);
        } else if (address.find(':') != std::string_view::npos) {
            return refused("--serve", fillIn(tr("{0}; an IPv6 address goes in brackets"), {what}), value);
        }
        if (address.empty()) return refused("--serve", what, value);
        serve.address = std::string(address);
    }
    if (port.empty() || port.size() > 5) return refused("--serve", what, value);
    for (char ch : port) {
        if (ch < '0' || ch > '9') return refused("--serve", what, value);
        serve.port = serve.port * 10 + (ch - '0');
    }
    if (serve.port > 65535) return refused("--serve", what, value);
    options.serve = serve;
    return {};
}

std::string setQuiet(ReportOptions& options, std::string_view) {
    options.quiet = true;
    return {};
}

std::string setLight(ReportOptions& options, std::string_view) {
    options.light = true;
    return {};
}

std::string setDecimalPoint(ReportOptions& options, std::string_view) {
    options.decimalPoint = true;
    return {};
}

std::string setHelp(ReportOptions& options, std::string_view) {
    options.help = true;
    return {};
}

std::string setVersion(ReportOptions& options, std::string_view) {
    options.version = true;
    return {};
}

// A format's part of the --format text, in the user's language.
std::string formatDescription(OutputFormat format) {
    switch (format) {
        case OutputFormat::Text:
            return tr("plain text for printing (default)");
        case OutputFormat::Csv:
            return tr("CSV (RFC 4180)");
        case OutputFormat::Html:
            return tr("one self-contained HTML page (always UTF-8)");
        case OutputFormat::Board:
            return tr("one HTML screen for a projector");
    }
    return {};
}

// The --format text: the formats' descriptions, the last one on a line of
// its own after "or".
std::string formatHelp() {
    std::vector<std::string> descriptions;
    for (const ReportFormat& format : reportFormats()) descriptions.push_back(formatDescription(format.format));
    return spokenList(descriptions, tr("\nor "));
}

std::string formatValueName() {
    std::string names;
    for (const std::string& name : formatNames()) names += (names.empty() ? "" : "|") + name;
    return names;
}

// A row of the option table, read by the skeleton (shell/command_line.h)
// and listed by it in --help.
struct Option {
    std::string name;       // "--list"
    std::string alias;      // another spelling of an option without a value ("-h")
    std::string valueName;  // its placeholder in the user's language; empty for an option without a value
    std::string help;       // its lines as --help shows them after the name
    // Takes the value (empty for an option without one) into the options;
    // the message when it is refused, else empty.
    std::string (*apply)(ReportOptions&, std::string_view);
    OptionMeaning meaning = OptionMeaning::Own;
};

// In the order --help shows them.
const std::vector<Option>& optionTable() {
    static const std::vector<Option> table{
        {"--list", "", "overall|1|2|3|4", tr("only the overall ranking or one day's ranking"), setList},
        {"--team", "", std::string(tr("NAME")) + "|#N",
         tr("the team's overall sheet instead of the rankings:\n"
            "the exact name first, then without the blanks\n"
            "around it, then regardless of case; #N is the N-th\n"
            "team of the team table (name order)"),
         setTeam},
        {"--format", "", formatValueName(), formatHelp(), setFormat},
        {"--encoding", "", "utf-8|cp852", tr("output in UTF-8 (default) or in code page 852"), setEncoding},
        {"--csv-dialect", "", "rfc4180|excel",
         tr("with --format csv: rfc4180 as above (default)\n"
            "or excel: UTF-8 with a byte-order mark, \";\"\n"
            "between fields, a decimal comma, names as text"),
         setCsvDialect},
        {"--refresh", "", tr("SECONDS"),
         fillIn(tr("the HTML page reloads itself every SECONDS (1-{0})"), {std::to_string(MaxRefreshSeconds)}),
         setRefresh},
        {"--output", "", tr("FILE"),
         tr("write FILE instead of standard output, atomically\n"
            "(a temporary file beside it, then renamed)"),
         setOutput},
        {"--watch", "", "",
         tr("with --output: keep running and write FILE again\n"
            "whenever the data file changes; Ctrl-C ends it"),
         setWatch},
        {"--serve", "", tr("[ADDRESS:]PORT"),
         tr("serve the pages over HTTP, kept current as --watch\n"
            "does: the results at /, the board at /board, each\n"
            "team at /csapat/N (N: 1.. in name order), the CSV at\n"
            "/eredmeny.csv; ADDRESS 127.0.0.1 unless given,\n"
            "0.0.0.0 for every phone in the room; --output\n"
            "may be written beside it; Ctrl-C ends it"),
         setServe},
        {"--quiet", "", "", tr("with --watch or --serve: tell only what goes wrong"), setQuiet},
        {"--light", "", "",
         tr("with --format board: dark text on white for a bright\nroom (default: light text on black)"), setLight},
        {"--decimal-point", "", "",
         tr("with --format html or board: points with a decimal\npoint (default: a decimal comma, 88,034)"),
         setDecimalPoint},
        {"--help", "-h", "", tr("show this text and exit"), setHelp, OptionMeaning::Help},
        {"--version", "", "", tr("show the version and exit"), setVersion, OptionMeaning::Version},
    };
    return table;
}

}  // namespace

const ProgramCommandLine& reportCommandLine() {
    static const ProgramCommandLine commandLine = [] {
        ProgramCommandLine made{
            "zerkam15-report",
            ArgumentReading::Anywhere,
            std::string(tr("Usage: zerkam15-report [options] [DATADIR/]\n"
                           "Prints the rankings of the Zerkam 15 team competition as the viewer computes\n"
                           "them, every team of every list, for printing or for spreadsheets.\n"
                           "Reads DATADIR/15korvex.dat; without DATADIR the current directory.\n")) +
                tr("DATADIR is joined to the file name as given; when that names no file, a\n"
                   "folder without its trailing separator gets one, and the path of the data\n"
                   "file itself is taken too.\n") +
                tr("The file is only read.\n") + "\n",
            {},
            std::string(tr("Each option may be given once; a repeated one is a wrong command line.\n")) + "\n" +
                tr("A value that looks like an option (--watch, -h) is given as --option=VALUE.\n"
                   "- is no FILE: without --output the report goes to standard output.\n") +
                "\n" +
                tr("Exit codes: 0 done (--watch: ended by Ctrl-C or SIGTERM); 1 the data file\n"
                   "cannot be opened, no team or more than one team of that name, or the output\n"
                   "cannot be written (an old FILE then stays as it was); 2 wrong command line;\n"
                   "100 the data file is truncated (\"Runtime error 100\").\n"),
        };
        for (const Option& option : optionTable()) {
            made.options.push_back({option.name, option.alias, option.valueName, option.help, option.meaning});
        }
        return made;
    }();
    return commandLine;
}

ParsedOptions parseReportOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    ReportOptions& options = parsed.options;
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    const ProgramCommandLine& commandLine = reportCommandLine();
    std::set<std::string> given;
    bool haveDirectory = false;
    const CommandLineReading reading = readCommandLine(commandLine, args, [&](const CommandLineWord& word) {
        if (word.option == nullptr) {
            if (haveDirectory) return fillIn(tr("more than one data directory: {0}"), {utf8::printable(word.value)});
            options.dataDirectory = resolveDataDirectory(word.value);
            haveDirectory = true;
            return std::string();
        }
        given.insert(word.option->name);
        const auto row = static_cast<std::size_t>(word.option - commandLine.options.data());
        return optionTable()[row].apply(options, word.value);
    });
    if (!reading.refusal.empty()) return fail(reading.refusal);
    const ReportFormat& format = reportFormat(options.format);
    if (options.team && options.list) return fail(tr("--team and --list cannot be combined"));
    // A page is UTF-8 for every browser; code page 852 is no encoding a
    // browser knows, so the page is never written in it.
    if (format.utf8Only && options.encoding == OutputEncoding::Cp852) {
        return fail(fillIn(tr("--format {0} is always UTF-8 and cannot be combined with --encoding cp852"), {format.name}));
    }
    if (options.csvDialect && options.format != OutputFormat::Csv) return fail(tr("--csv-dialect is for --format csv only"));
    // The byte-order mark by which Excel knows the encoding exists in UTF-8
    // only, and Excel reads a file without one in the Windows code page
    // (1250 in Hungary), never in 852.
    if (options.csvDialect == CsvDialect::Excel && options.encoding == OutputEncoding::Cp852) {
        return fail(tr("--csv-dialect excel is always UTF-8 and cannot be combined with --encoding cp852"));
    }
    // The served pages have their own formats; the options that choose
    // what a report holds and how it is written are for --output.
    if (options.serve && !options.output) {
        for (const char* name : {"--format", "--encoding", "--list", "--team"}) {
            if (given.contains(name)) return fail(fillIn(tr("with --serve, {0} is for --output FILE only"), {name}));
        }
    }
    if (options.refreshSeconds && !format.refreshes && !options.serve) {
        std::vector<std::string> refreshing;
        for (const ReportFormat& f : reportFormats()) {
            if (f.refreshes) refreshing.push_back("--format " + std::string(f.name));
        }
        return fail(fillIn(tr("--refresh is for {0} only"), {spokenList(refreshing)}));
    }
    if (format.overallOnly && (options.team || (options.list && *options.list != OverallList))) {
        return fail(fillIn(tr("--format {0} shows the overall ranking only: no --team, no day list"), {format.name}));
    }
    // The served board takes it too.
    if (options.light && options.format != OutputFormat::Board && !options.serve) {
        return fail(tr("--light is for --format board or --serve only"));
    }
    if (options.decimalPoint && !format.refreshes && !options.serve) {
        return fail(tr("--decimal-point is for --format html, --format board or --serve only"));
    }
    if (options.watch && !options.output) return fail(tr("--watch needs --output FILE"));
    if (options.quiet && !options.watch && !options.serve) return fail(tr("--quiet is for --watch or --serve only"));
    if ((options.watch || options.serve) && !options.refreshSeconds && format.refreshes) {
        options.refreshSeconds = WatchRefreshSeconds;
    }
    return parsed;
}

std::string usageText() { return zk::usageText(reportCommandLine()); }

std::string versionText(std::string_view version) { return zk::versionText(reportCommandLine().program, version); }

}  // namespace zk::report
