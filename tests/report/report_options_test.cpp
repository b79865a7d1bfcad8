// The command line of zerkam15-report: every option may be given once, in
// whichever spelling; one of each is accepted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_options.h"

namespace zk::report {
namespace {

// Gives argument lists to parseReportOptions and compares what comes back, the error text or the
// parsed options, with literals. An empty error means that the line was accepted. Most tests are a
// table of cases and one loop over it, with SCOPED_TRACE naming the case that failed. Every case
// is parsed on its own, so the order of the rows has no effect. Messages are compared whole, so a
// change of wording in the parser has to be made here too. One further test compares the option
// lines of usageText, character for character.
struct RepeatCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(ReportOptions, AnOptionGivenTwiceIsRefusedWhateverTheValues) {
    // The repeat alone is the fault: two equal values are refused just as two different ones are.
    // The spelling does not matter either, so --format=csv followed by --format csv counts as two,
    // and so do -h and --help, which are reported as --help in either order. A directory between
    // the two, as in --list=2 d/ --list=2, does not start the count again.
    const RepeatCase cases[] = {
        {{"--format", "csv", "--format", "text"}, "--format is given more than once"},
        {{"--format", "csv", "--format", "csv"}, "--format is given more than once"},
        {{"--format=csv", "--format", "csv"}, "--format is given more than once"},
        {{"--encoding", "cp852", "--encoding=utf-8"}, "--encoding is given more than once"},
        {{"--list", "overall", "--list", "1"}, "--list is given more than once"},
        {{"--list=2", "d/", "--list=2"}, "--list is given more than once"},
        {{"--team", "A", "--team", "B"}, "--team is given more than once"},
        {{"--help", "--help"}, "--help is given more than once"},
        {{"-h", "--help"}, "--help is given more than once"},
        {{"--help", "-h"}, "--help is given more than once"},
        {{"--version", "--version"}, "--version is given more than once"},
        {{"--output", "a", "--output=b"}, "--output is given more than once"},
        {{"--watch", "--output", "a", "--watch"}, "--watch is given more than once"},
        {{"--quiet", "--watch", "--output", "a", "--quiet"}, "--quiet is given more than once"},
        // The second is checked before its value: a repeat is the fault.
        {{"--format", "csv", "--format", "xml"}, "--format is given more than once"},
    };
    for (const RepeatCase& c : cases) {
        std::string line;
        // The whole line goes into the trace, since the first word alone would not tell the rows
        // apart: several begin with --format.
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(parseReportOptions(c.args).error, c.error);
    }
}

TEST(ReportOptions, OneOfEachOptionIsAccepted) {
    // Both spellings are mixed in one line. --help and --version do not end the parsing: the
    // directory after them must still be stored, as the last check shows.
    const ParsedOptions lists = parseReportOptions(
        {"--format=csv", "--encoding", "cp852", "--list", "3", "--help", "--version", "d/"});
    EXPECT_EQ(lists.error, "");
    EXPECT_EQ(lists.options.format, OutputFormat::Csv);
    EXPECT_EQ(lists.options.encoding, OutputEncoding::Cp852);
    EXPECT_EQ(lists.options.list, 3);
    EXPECT_TRUE(lists.options.help);
    EXPECT_TRUE(lists.options.version);
    EXPECT_EQ(lists.options.dataDirectory, "d/");

    // What follows the first "=" is the value, whatever it looks like. Were the --format inside it
    // counted as an option, the real --format after it would be refused as a repeat.
    const ParsedOptions team = parseReportOptions({"--team=--format", "--format", "text"});
    EXPECT_EQ(team.error, "");
    EXPECT_EQ(team.options.team, "--format");  // a value, not the option
    EXPECT_EQ(team.options.format, OutputFormat::Text);
}

// "--output --watch DIR/" is a value forgotten, not a file named
// "--watch": a value that looks like an option is taken only as
// --name=VALUE. A lone "-" is no FILE in any program, and a blank team
// name picks no team.
TEST(ReportOptions, AnOptionWordIsNoValueAndADashNoFile) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    // The middle of the message; each row puts the option and the refused word before it and the
    // accepted spelling after it, for instance "option --output needs a value, not the option -h"
    // in front and "--output=VALUE" behind.
    const std::string looksLikeAnOption = "; a value that looks like an option is given as ";
    // Both spellings of the lone dash get this one text. The way out that it names, ./-, is itself
    // a row below and must stay accepted.
    const std::string dash =
        "--output - is refused: without --output the report goes to standard output; a file named - is ./-";
    // An empty name and one of blanks only get the same message.
    const std::string blankTeam = "--team needs a team name or a number in the team table (#N)";
    // Two leading dashes make a word an option here, known or not, so --bogus and the bare -- are
    // refused as values too. With one dash only -h is refused; -Farkas-, -x.html and - are read as
    // values. The lone dash is then refused for --output but accepted for --team, so that refusal
    // belongs to the file name and not to the reading of values.
    const Case cases[] = {
        {{"--output", "--watch", "d/"}, "option --output needs a value, not the option --watch" + looksLikeAnOption + "--output=VALUE"},
        {{"--output", "--bogus", "d/"}, "option --output needs a value, not the option --bogus" + looksLikeAnOption + "--output=VALUE"},
        {{"--output", "-h"}, "option --output needs a value, not the option -h" + looksLikeAnOption + "--output=VALUE"},
        {{"--output", "--"}, "option --output needs a value, not the option --" + looksLikeAnOption + "--output=VALUE"},
        {{"--team", "--list", "1"}, "option --team needs a value, not the option --list" + looksLikeAnOption + "--team=VALUE"},
        {{"--format", "--csv"}, "option --format needs a value, not the option --csv" + looksLikeAnOption + "--format=VALUE"},
        {{"--output=--watch", "d/"}, ""},
        {{"--team=--list"}, ""},
        {{"--team", "-Farkas-"}, ""},  // one dash: a name
        {{"--team", "-"}, ""},
        {{"--output", "-x.html"}, ""},
        {{"--output", "-"}, dash},
        {{"--output=-"}, dash},
        {{"--output", "./-"}, ""},
        {{"--team", ""}, blankTeam},
        {{"--team="}, blankTeam},
        {{"--team", "  "}, blankTeam},
        {{"--team", "#7"}, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // For the accepted rows this checks only that there is no error; the stored value is not
        // looked at.
        EXPECT_EQ(parseReportOptions(c.args).error, c.error);
    }
}

// Shared by the tests of --watch, --serve and --csv-dialect. Some loops name the case by args[0]
// or args[1], so a new row needs at least that many arguments.
struct CombinationCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(ReportOptions, WatchNeedsAnOutputFileAndAnOutputFileANonEmptyName) {
    // An empty value and a missing one are different faults: --output "" and --output= lack a file
    // name, while --output as the last word lacks its value altogether. --quiet is refused even
    // beside --output, because without --watch or --serve there is no running program for it to
    // silence.
    const CombinationCase cases[] = {
        {{"--watch"}, "--watch needs --output FILE"},
        {{"--watch", "--format", "csv", "d/"}, "--watch needs --output FILE"},
        {{"--quiet", "--output", "a", "d/"}, "--quiet is for --watch or --serve only"},
        {{"--output", ""}, "--output needs a file name"},
        {{"--output="}, "--output needs a file name"},
        {{"--output"}, "option --output needs a value"},
    };
    for (const CombinationCase& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(parseReportOptions(c.args).error, c.error);
    }
}

TEST(ReportOptions, WatchKeepsTheOutputFileAndRefreshesAPageEveryTenSeconds) {
    const ParsedOptions watching = parseReportOptions({"--watch", "--format", "html", "--output", "board.html", "d/"});
    EXPECT_EQ(watching.error, "");
    EXPECT_TRUE(watching.options.watch);
    EXPECT_EQ(watching.options.output, "board.html");
    // The 10 is filled in by the parser, as the command line has no --refresh.
    EXPECT_EQ(watching.options.refreshSeconds, 10);
    EXPECT_FALSE(watching.options.quiet);

    // A --refresh on the command line takes precedence over the 10 seconds that --watch would fill
    // in.
    const ParsedOptions ownRefresh =
        parseReportOptions({"--watch", "--format=html", "--refresh", "30", "--output", "board.html", "d/"});
    EXPECT_EQ(ownRefresh.error, "");
    EXPECT_EQ(ownRefresh.options.refreshSeconds, 30);

    // --quiet stands before the --watch it depends on and is accepted, so such conditions can be
    // judged only once the whole line has been read.
    const ParsedOptions quiet = parseReportOptions({"--quiet", "--watch", "--output", "board.html", "d/"});
    EXPECT_EQ(quiet.error, "");
    EXPECT_TRUE(quiet.options.quiet);

    // Text and CSV have no refresh, watched or not.
    const ParsedOptions watchedText = parseReportOptions({"--watch", "--output", "board.txt", "d/"});
    EXPECT_EQ(watchedText.error, "");
    EXPECT_EQ(watchedText.options.refreshSeconds, std::nullopt);

    // The counterpart of the first case: an HTML page written once gets no refresh, so the 10
    // seconds come from --watch and not from the format.
    const ParsedOptions once = parseReportOptions({"--format", "html", "--output=board.html"});
    EXPECT_EQ(once.error, "");
    EXPECT_FALSE(once.options.watch);
    EXPECT_EQ(once.options.output, "board.html");
    EXPECT_EQ(once.options.refreshSeconds, std::nullopt);
}

// --serve [ADDRESS:]PORT: the address as written (bound later), the port in
// plain digits; the served pages refresh every 10 s unless --refresh says
// otherwise, and the options that choose a report are for --output.
TEST(ReportOptions, ServeTakesAnAddressAndAPort) {
    struct Case {
        std::vector<std::string> args;
        // The address expected after parsing, without the brackets of an IPv6 one: [::1]:1 gives
        // ::1 and port 1.
        std::string address;
        int port;
    };
    // A port alone gets the loopback address, so other machines are served only when an address is
    // given. Both ends of the range, 0 and 65535, are accepted; binding to port 0 leaves the
    // choice of a port to the system.
    const Case cases[] = {
        {{"--serve", "8080", "d/"}, "127.0.0.1", 8080},
        {{"--serve=0"}, "127.0.0.1", 0},
        {{"--serve", "0.0.0.0:80"}, "0.0.0.0", 80},
        {{"--serve", "192.168.1.20:65535"}, "192.168.1.20", 65535},
        {{"--serve", "[::]:8080"}, "::", 8080},
        {{"--serve", "[::1]:1"}, "::1", 1},
    };
    for (const Case& c : cases) {
        // Picks the value where it is a word of its own: with two or three arguments 1 % size is
        // 1. The row --serve=0 has one argument, and 1 % 1 is 0, which keeps the index inside the
        // vector.
        SCOPED_TRACE(c.args[1 % c.args.size()]);
        const ParsedOptions parsed = parseReportOptions(c.args);
        ASSERT_EQ(parsed.error, "");
        // This has to stop the test: serve is an optional, and the lines below dereference it.
        ASSERT_TRUE(parsed.options.serve);
        EXPECT_EQ(parsed.options.serve->address, c.address);
        EXPECT_EQ(parsed.options.serve->port, c.port);
        // Serving keeps the pages current without setting the watch option, so code that reads the
        // options has to ask for each of the two.
        EXPECT_FALSE(parsed.options.watch);
    }
    // Ends in "not " with the blank, since the refused value is appended as given. For an empty
    // value nothing follows, and the message is this string itself.
    const std::string what = "--serve is [ADDRESS:]PORT (a port from 0 to 65535, e.g. 8080 or 0.0.0.0:8080), not ";
    const CombinationCase refused[] = {
        {{"--serve", "65536"}, what + "65536"},
        {{"--serve", "http"}, what + "http"},
        {{"--serve", ""}, what},
        {{"--serve", "1.2.3.4:"}, what + "1.2.3.4:"},
        {{"--serve", ":80"}, what + ":80"},
        {{"--serve", "-1"}, what + "-1"},
        {{"--serve", "123456"}, what + "123456"},
        {{"--serve", "::1:80"}, "--serve is [ADDRESS:]PORT (a port from 0 to 65535, e.g. 8080 or 0.0.0.0:8080); "
                                "an IPv6 address goes in brackets, not ::1:80"},
        {{"--serve", "80", "--format", "csv"}, "with --serve, --format is for --output FILE only"},
        {{"--serve", "80", "--team", "Alfa"}, "with --serve, --team is for --output FILE only"},
        {{"--serve", "80", "--list", "1"}, "with --serve, --list is for --output FILE only"},
        {{"--serve", "80", "--encoding", "cp852"}, "with --serve, --encoding is for --output FILE only"},
    };
    for (const CombinationCase& c : refused) {
        SCOPED_TRACE(c.args[1]);
        EXPECT_EQ(parseReportOptions(c.args).error, c.error);
    }
    // Beside an output the options choose that report; the served pages
    // take --refresh whatever the output's format.
    const ParsedOptions beside =
        parseReportOptions({"--serve", "8080", "--format", "csv", "--output", "e.csv", "--refresh", "5", "--quiet"});
    EXPECT_EQ(beside.error, "");
    EXPECT_EQ(beside.options.refreshSeconds, 5);
    // --serve is enough for --quiet; no --watch is needed beside it.
    EXPECT_TRUE(beside.options.quiet);
    const ParsedOptions htmlBeside = parseReportOptions({"--serve", "8080", "--format", "html", "--output", "e.html"});
    // Serving fills in the same 10 seconds as watching does when --refresh is absent.
    EXPECT_EQ(htmlBeside.options.refreshSeconds, 10);
}

// After "--" every argument is a directory, "--format" too.
TEST(ReportOptions, AfterTheEndOfOptionsNothingCountsAsARepeat) {
    // The --format csv in front is what gives the test its point: if the last word were still read
    // as an option, it would be a repeat and the error would not be empty.
    const ParsedOptions parsed = parseReportOptions({"--format", "csv", "--", "--format"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.dataDirectory, "--format");
}

// The option lines of --help as written for an 80-column terminal: the name
// and its value from column 2, the text from column 26, its own lines kept.
TEST(ReportOptions, HelpListsEveryOptionInItsColumns) {
    // Compared character for character, blanks and line breaks included. A new option, or a
    // description broken differently, needs the same change here.
    const std::string options =
        "  --list overall|1|2|3|4  only the overall ranking or one day's ranking\n"
        "  --team NAME|#N          the team's overall sheet instead of the rankings:\n"
        "                          the exact name first, then without the blanks\n"
        "                          around it, then regardless of case; #N is the N-th\n"
        "                          team of the team table (name order)\n"
        "  --format text|csv|html|board\n"
        "                          plain text for printing (default), CSV (RFC 4180),\n"
        "                          one self-contained HTML page (always UTF-8)\n"
        "                          or one HTML screen for a projector\n"
        "  --encoding utf-8|cp852  output in UTF-8 (default) or in code page 852\n"
        "  --csv-dialect rfc4180|excel\n"
        "                          with --format csv: rfc4180 as above (default)\n"
        "                          or excel: UTF-8 with a byte-order mark, \";\"\n"
        "                          between fields, a decimal comma, names as text\n"
        "  --refresh SECONDS       the HTML page reloads itself every SECONDS (1-86400)\n"
        "  --output FILE           write FILE instead of standard output, atomically\n"
        "                          (a temporary file beside it, then renamed)\n"
        "  --watch                 with --output: keep running and write FILE again\n"
        "                          whenever the data file changes; Ctrl-C ends it\n"
        "  --serve [ADDRESS:]PORT  serve the pages over HTTP, kept current as --watch\n"
        "                          does: the results at /, the board at /board, each\n"
        "                          team at /csapat/N (N: 1.. in name order), the CSV at\n"
        "                          /eredmeny.csv; ADDRESS 127.0.0.1 unless given,\n"
        "                          0.0.0.0 for every phone in the room; --output\n"
        "                          may be written beside it; Ctrl-C ends it\n"
        "  --quiet                 with --watch or --serve: tell only what goes wrong\n"
        "  --light                 with --format board: dark text on white for a bright\n"
        "                          room (default: light text on black)\n"
        "  --decimal-point         with --format html or board: points with a decimal\n"
        "                          point (default: a decimal comma, 88,034)\n"
        "  -h, --help              show this text and exit\n"
        "  --version               show the version and exit\n"
        "Each option may be given once; a repeated one is a wrong command line.\n";
    const std::string usage = usageText();
    // Looks for the first blank line that is followed by an option line. Adding 2 to its position
    // skips the two line breaks, so the comparison starts at the indent of --list.
    const std::size_t at = usage.find("\n\n  --");
    // Without this stop, npos + 2 would wrap round to 1 and the comparison would start inside the
    // first line of the text.
    ASSERT_NE(at, std::string::npos);
    // Only as many characters as the expected text has are taken, so whatever follows the option
    // lines in the usage text is not checked.
    EXPECT_EQ(usage.substr(at + 2, options.size()), options);
}

struct RefusedValue {
    std::vector<std::string> args;
    std::string error;
};

TEST(ReportOptions, AValueAnOptionDoesNotTakeIsRefusedNamingWhatItTakes) {
    // The refused value is repeated as typed: 00000 keeps its zeros, and an empty value leaves the
    // message ending in "not ". The --refresh rows also give --format html, so that the number is
    // the only fault. An unknown option is quoted as the whole word, so --help=yes keeps its =yes,
    // while -list is named without the 1 that follows it as a separate word. One dash does not
    // stand for two.
    const RefusedValue cases[] = {
        {{"--format", "xml"}, "--format is text, csv, html or board, not xml"},
        {{"--format="}, "--format is text, csv, html or board, not "},
        {{"--encoding", "latin2"}, "--encoding is utf-8 or cp852, not latin2"},
        {{"--list=5"}, "--list is overall, 1, 2, 3 or 4, not 5"},
        {{"--list", "0"}, "--list is overall, 1, 2, 3 or 4, not 0"},
        {{"--format", "html", "--refresh", "00000"}, "--refresh is a number of seconds from 1 to 86400, not 00000"},
        {{"--format", "html", "--refresh", "999999"}, "--refresh is a number of seconds from 1 to 86400, not 999999"},
        // Options without a value take none, also after "=".
        {{"--help=yes"}, "unknown option: --help=yes"},
        {{"--watch=1"}, "unknown option: --watch=1"},
        {{"-h=1"}, "unknown option: -h=1"},
        {{"-list", "1"}, "unknown option: -list"},
        {{"--team"}, "option --team needs a value"},
    };
    for (const RefusedValue& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(parseReportOptions(c.args).error, c.error);
    }
}

// Every format by its name, in any case, and what it allows.
TEST(ReportOptions, EachFormatIsTakenByItsNameInAnyCase) {
    const std::pair<std::string, OutputFormat> names[] = {
        {"text", OutputFormat::Text}, {"TEXT", OutputFormat::Text}, {"csv", OutputFormat::Csv},
        {"Csv", OutputFormat::Csv},   {"html", OutputFormat::Html}, {"HTML", OutputFormat::Html},
        {"board", OutputFormat::Board}, {"Board", OutputFormat::Board},
    };
    for (const auto& [name, format] : names) {
        SCOPED_TRACE(name);
        // No directory is given here, and the line is still accepted: the parser does not insist
        // on one.
        const ParsedOptions parsed = parseReportOptions({"--format", name});
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.format, format);
    }
    // Code page 852 goes with CSV and plain text; the HTML page and the board refuse it.
    EXPECT_EQ(parseReportOptions({"--format", "csv", "--encoding", "cp852"}).error, "");
    EXPECT_EQ(parseReportOptions({"--format", "text", "--encoding", "cp852"}).error, "");
    EXPECT_EQ(parseReportOptions({"--format", "html", "--refresh", "5"}).options.refreshSeconds, 5);
}

// The CSV dialect: by its name in any case, with --format csv only, and
// excel (whose byte-order mark is UTF-8's) never in code page 852.
TEST(ReportOptions, CsvDialectIsForCsvAndExcelOnlyInUtf8) {
    const std::pair<std::string, CsvDialect> names[] = {
        {"rfc4180", CsvDialect::Rfc4180}, {"RFC4180", CsvDialect::Rfc4180},
        {"excel", CsvDialect::Excel},     {"Excel", CsvDialect::Excel},
    };
    for (const auto& [name, dialect] : names) {
        SCOPED_TRACE(name);
        const ParsedOptions parsed = parseReportOptions({"--format", "csv", "--csv-dialect", name, "d/"});
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.csvDialect, dialect);
    }
    // A dialect that was not given stays empty and is not set to Rfc4180, so whoever reads the
    // option has to apply the default.
    EXPECT_EQ(parseReportOptions({"--format=csv", "d/"}).options.csvDialect, std::nullopt);
    // The dialect may stand before the format it depends on, and naming utf-8 explicitly does not
    // clash with excel.
    EXPECT_EQ(parseReportOptions({"--csv-dialect=excel", "--format=csv", "--encoding=utf-8"}).error, "");
    EXPECT_EQ(parseReportOptions({"--csv-dialect", "rfc4180", "--format", "csv", "--encoding", "cp852"}).error, "");
    // A dialect goes with a team sheet, an output file and watching as well, not just with the
    // rankings on standard output.
    EXPECT_EQ(parseReportOptions({"--csv-dialect", "excel", "--format", "csv", "--team", "A", "--output", "a.csv",
                                  "--watch"})
                  .error,
              "");

    // Giving the option is what counts, not its value: rfc4180 is refused with text although it is
    // the default dialect. Without --format the output is text, so the first row is refused as
    // well. Excel with cp852 passes the format check, since it is CSV, and fails only on the
    // encoding. An empty dialect and a missing one get different messages, as for --output.
    const CombinationCase refused[] = {
        {{"--csv-dialect", "excel"}, "--csv-dialect is for --format csv only"},
        {{"--csv-dialect", "rfc4180", "--format", "text"}, "--csv-dialect is for --format csv only"},
        {{"--format", "html", "--csv-dialect", "excel"}, "--csv-dialect is for --format csv only"},
        {{"--format", "csv", "--csv-dialect", "excel", "--encoding", "cp852"},
         "--csv-dialect excel is always UTF-8 and cannot be combined with --encoding cp852"},
        {{"--format", "csv", "--csv-dialect", "xls"}, "--csv-dialect is rfc4180 or excel, not xls"},
        {{"--format", "csv", "--csv-dialect="}, "--csv-dialect is rfc4180 or excel, not "},
        {{"--format", "csv", "--csv-dialect"}, "option --csv-dialect needs a value"},
        {{"--csv-dialect", "excel", "--format", "csv", "--csv-dialect", "excel"},
         "--csv-dialect is given more than once"},
    };
    for (const CombinationCase& c : refused) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(parseReportOptions(c.args).error, c.error);
    }
}

}  // namespace
}  // namespace zk::report
