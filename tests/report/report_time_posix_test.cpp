// When a page was made, as it tells it: in its header and, for the
// printer, in the page's margin boxes with the competition's name; the
// time is local, and SOURCE_DATE_EPOCH stands for the present. POSIX only:
// the test sets the environment of its own process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "report/report_run.h"
#include "support/data_files.h"
#include "support/html_reader.h"
#include "report/report_fixtures.h"

namespace zk::report {
namespace {

using test::HtmlNode;
using test::teamWithDay;

class ReportTime : public ::testing::Test {
protected:
    void SetUp() override {
        CompetitionRecord record0 = test::plainCompetitionRecord();
        record0.persons[5] = std::string("T\x1B]0;x\x07 & \"k\"", 13);  // the terrain
        test::writeDataFile(dir.path(), record0, {teamWithDay("Dél", 1, {.tasks = 17})});
    }

    ReportResult run(std::vector<std::string> args) {
        args.push_back(dir.path());
        return runReport(args, "9.9");
    }

    test::TempDir dir;
};

// The page says when it was made, at the top and on every printed page
// with the competition's name, in local time; SOURCE_DATE_EPOCH stands for
// the present. 1798207357 is 2026-12-25 14:02:37 UTC.
TEST_F(ReportTime, ThePageSaysWhenItWasMade) {
    const char* oldTz = std::getenv("TZ");
    const std::string keptTz = oldTz ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ::setenv("SOURCE_DATE_EPOCH", "1798207357", 1);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--format", "html"}, {"--format", "html", "--team", "Dél"}, {"--format", "board"}}) {
        SCOPED_TRACE(args.back());
        const ReportResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const HtmlNode html = test::parseHtml(r.out);
        const auto headers = html.all("header");
        ASSERT_EQ(headers.size(), 1u);
        const auto times = headers[0]->all("time");
        ASSERT_EQ(times.size(), 1u);
        EXPECT_EQ(times[0]->textContent(), "2026. 12. 25. 14:02:37");
        EXPECT_NE(headers[0]->textContent().find("Frissítve: 2026. 12. 25. 14:02:37"), std::string::npos);
        if (args[1] == "html") {
            const std::string css = html.all("style")[0]->textContent();
            EXPECT_NE(css.find("@page { @top-left { content: \"Zerkam 15 kiértékelés – T←]0;x• \\26  \\22 k\\22 \";"),
                      std::string::npos)
                << css;
            EXPECT_NE(css.find("@top-right { content: \"Frissítve: 2026. 12. 25. 14:02:37\";"), std::string::npos);
        }
    }
    // Not a whole number: the clock's present, whatever it is.
    ::setenv("SOURCE_DATE_EPOCH", "12x", 1);
    EXPECT_EQ(run({"--format", "html"}).out.find("2026. 12. 25. 14:02:37"), std::string::npos);
    ::unsetenv("SOURCE_DATE_EPOCH");
    if (oldTz) {
        ::setenv("TZ", keptTz.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace zk::report
