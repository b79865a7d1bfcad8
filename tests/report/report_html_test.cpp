// The HTML page as a document: its raw escaping of the data file's texts,
// its head (language, character set, refresh), the table markup a screen
// reader follows, nothing loaded from elsewhere, and the command lines that
// ask for it.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "report/html_report.h"
#include "report/report_run.h"
#include "support/data_files.h"
#include "support/html_reader.h"
#include "text/cp852.h"
#include "report/report_fixtures.h"

namespace zk::report {
namespace {

using test::HtmlNode;
using test::teamWithDay;

TEST(ReportHtml, TextsAreEscapedAndControlBytesShownAsGlyphs) {
    struct Case {
        std::string cp852;
        std::string html;
    };
    const std::vector<Case> cases = {
        {"Alfa", "Alfa"},
        {"<b>", "&lt;b&gt;"},
        {"A & B", "A &amp; B"},
        {"\"x\" 'y'", "&quot;x&quot; &#39;y&#39;"},
        {"&amp;", "&amp;amp;"},
        {std::string(cp852::fromUtf8("Ökör").bytes()), "Ökör"},
        // NUL as a blank, the PC glyphs for the rest, as the UTF-8 text shows them.
        {std::string("\0\x01\x07\r\n\x1B\x7F", 7), " ☺•♪◙←⌂"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(htmlText(c.cp852), c.html);
    }
}

class ReportHtmlPage : public ::testing::Test {
protected:
    void SetUp() override {
        CompetitionRecord record0 = test::plainCompetitionRecord();
        record0.persons[2] = cp852::fromUtf8("<script>x()</script>");
        record0.persons[5] = std::string("T\x1B]0;x\x07 & \"k\"", 13);
        TeamRecord controls = teamWithDay("", 1, {.tasks = 3});
        controls.teamName = std::string("Cs\x1b[2J\a\r\n\bap", 12);
        test::writeDataFile(dir.path(), record0,
                            {teamWithDay("A<b>&\"c\"'d'", 1, {.tasks = 17}), controls,
                             teamWithDay("Dél", 1, {.tasks = 17, .disqualified = true})});
    }

    ReportResult run(std::vector<std::string> args) {
        args.push_back(dir.path());
        return runReport(args, "9.9");
    }

    test::TempDir dir;
};

TEST_F(ReportHtmlPage, TheDataFilesTextsReachThePageEscaped) {
    const ReportResult r = run({"--format", "html"});
    ASSERT_EQ(r.exitCode, 0);
    // The names in the rankings link to the sheets below them.
    EXPECT_NE(r.out.find("<th scope=\"row\"><a href=\"#csapat-1\">A&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;</a></th>"),
              std::string::npos);
    EXPECT_NE(r.out.find("<th scope=\"row\"><a href=\"#csapat-2\">Cs←[2J•♪◙◘ap</a></th>"), std::string::npos);
    EXPECT_NE(r.out.find("<caption>A&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39; (összesítő)</caption>"), std::string::npos);
    EXPECT_NE(r.out.find("<li>2. &lt;script&gt;x()&lt;/script&gt;</li>"), std::string::npos);
    EXPECT_NE(r.out.find("<dd>T←]0;x• &amp; &quot;k&quot;</dd>"), std::string::npos);
    EXPECT_EQ(r.out.find("<script"), std::string::npos);
    const HtmlNode html = test::parseHtml(r.out);  // throws on a raw < or & or a control byte
    EXPECT_EQ(html.all("script").size(), 0u);

    const ReportResult sheet = run({"--format", "html", "--team", "A<b>&\"c\"'d'"});
    ASSERT_EQ(sheet.exitCode, 0);
    EXPECT_NE(sheet.out.find("<caption>A&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39; (összesítő)</caption>"),
              std::string::npos);
}

TEST_F(ReportHtmlPage, HeadHasLanguageCharacterSetAndNoRefreshUnlessAsked) {
    const HtmlNode html = test::parseHtml(run({"--format", "html"}).out);
    EXPECT_EQ(html.attribute("lang"), "hu");
    const auto heads = html.childElements("head");
    ASSERT_EQ(heads.size(), 1u);
    const auto metas = heads[0]->childElements("meta");
    ASSERT_FALSE(metas.empty());
    EXPECT_EQ(metas[0]->attribute("charset"), "utf-8");  // the first thing in the head
    for (const HtmlNode* meta : metas) EXPECT_FALSE(meta->attribute("http-equiv")) << "a refresh without --refresh";
    EXPECT_EQ(heads[0]->childElements("title").size(), 1u);

    for (const char* seconds : {"1", "30", "86400"}) {
        SCOPED_TRACE(seconds);
        const HtmlNode refreshed = test::parseHtml(run({"--format", "html", "--refresh", seconds}).out);
        std::vector<std::string> refreshes;
        for (const HtmlNode* meta : refreshed.childElements("head")[0]->childElements("meta")) {
            if (meta->attribute("http-equiv") == "refresh") refreshes.push_back(meta->attribute("content").value_or(""));
        }
        EXPECT_EQ(refreshes, std::vector<std::string>{seconds});
    }
}

// Nothing that a browser would fetch or run: no script, no link, no
// attribute naming another resource, no url() or @import in the style sheet.
TEST_F(ReportHtmlPage, ThePageNeedsNothingFromElsewhere) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--format", "html"}, {"--format", "html", "--team", "Dél"}}) {
        const HtmlNode html = test::parseHtml(run(args).out);
        const std::set<std::string> allowed = {"head", "meta", "title", "style", "body", "header", "h1", "h2",
                                               "dl", "dt", "dd", "ul", "li", "nav", "main", "section", "table",
                                               "caption", "thead", "tbody", "tr", "th", "td", "p", "a", "span",
                                               "time"};
        std::set<std::string> ids;
        for (const std::string& name : allowed) {
            for (const HtmlNode* e : html.all(name)) {
                if (const auto id = e->attribute("id")) ids.insert(*id);
            }
        }
        std::vector<const HtmlNode*> elements;
        for (const std::string& name : allowed) {
            for (const HtmlNode* e : html.all(name)) elements.push_back(e);
        }
        std::size_t total = 0;
        std::function<void(const HtmlNode&)> count = [&](const HtmlNode& n) {
            for (const HtmlNode& c : n.children) {
                if (c.isText) continue;
                ++total;
                count(c);
            }
        };
        count(html);
        EXPECT_EQ(elements.size(), total) << "an element outside the page's own set";
        for (const HtmlNode* e : elements) {
            for (const char* attribute : {"src", "href", "style", "srcset", "action", "onload"}) {
                // A link leads only to a place on the page itself.
                if (e->name == "a" && std::string_view(attribute) == "href") {
                    const std::string href = e->attribute(attribute).value_or("");
                    ASSERT_EQ(href.rfind('#', 0), 0u) << href;
                    EXPECT_EQ(ids.count(href.substr(1)), 1u) << href;
                    continue;
                }
                EXPECT_FALSE(e->attribute(attribute)) << "<" << e->name << " " << attribute << ">";
            }
        }
        const auto styles = html.all("style");
        ASSERT_EQ(styles.size(), 1u);
        const std::string css = styles[0]->textContent();
        EXPECT_EQ(css.find("url("), std::string::npos);
        EXPECT_EQ(css.find("@import"), std::string::npos);
    }
}

// Every column heading has its column scope, every data row a row heading
// (the team, or the sheet's item), every table a caption naming the list.
TEST_F(ReportHtmlPage, TablesCarryScopesAndCaptions) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--format", "html"}, {"--format", "html", "--team", "Dél"}}) {
        const HtmlNode html = test::parseHtml(run(args).out);
        const auto tables = html.all("table");
        ASSERT_FALSE(tables.empty());
        for (const HtmlNode* table : tables) {
            const auto captions = table->childElements("caption");
            ASSERT_EQ(captions.size(), 1u);
            EXPECT_FALSE(captions[0]->textContent().empty());
            for (const HtmlNode* th : table->childElements("thead")[0]->all("th")) {
                EXPECT_EQ(th->attribute("scope"), "col") << th->textContent();
            }
            for (const HtmlNode* body : table->childElements("tbody")) {
                for (const HtmlNode* row : body->childElements("tr")) {
                    int rowHeads = 0;
                    for (const HtmlNode* th : row->childElements("th")) {
                        const std::string scope = th->attribute("scope").value_or("");
                        EXPECT_TRUE(scope == "row" || scope == "rowgroup") << th->textContent();
                        rowHeads += scope == "row";
                    }
                    EXPECT_EQ(rowHeads, 1) << row->textContent();
                }
            }
        }
    }
}

// On paper every list starts a page and a long table repeats its heading;
// the page is A4. What a printer makes of it is looked at in the browser.
TEST_F(ReportHtmlPage, PrintStyleAsksForA4AndAPagePerList) {
    const HtmlNode html = test::parseHtml(run({"--format", "html"}).out);
    const std::string css = html.all("style")[0]->textContent();
    const std::size_t print = css.find("@media print {");
    ASSERT_NE(print, std::string::npos);
    const std::string printed = css.substr(print);
    EXPECT_NE(printed.find("@page { size: A4;"), std::string::npos);
    EXPECT_NE(printed.find(".lista + .lista { break-before: page;"), std::string::npos);
    EXPECT_NE(printed.find("thead { display: table-header-group; }"), std::string::npos);
    // The overall ranking, four days, the list of the teams and the sheets
    // of the three teams; the list of the teams is not printed.
    EXPECT_EQ(html.all("section").size(), 9u);
    EXPECT_NE(printed.find("#csapatok { display: none; }"), std::string::npos);
}

TEST_F(ReportHtmlPage, CommandLinesOfThePage) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errStart;
    };
    const std::vector<Case> cases = {
        {{"--format", "html", "--encoding", "utf-8"}, ExitDone, ""},
        {{"--format=HTML", "--list", "2"}, ExitDone, ""},
        {{"--format", "html", "--encoding", "cp852"}, ExitUsage,
         "zerkam15-report: --format html is always UTF-8 and cannot be combined with --encoding cp852\n"},
        {{"--encoding=cp852", "--format=html"}, ExitUsage,
         "zerkam15-report: --format html is always UTF-8 and cannot be combined with --encoding cp852\n"},
        {{"--refresh", "30"}, ExitUsage, "zerkam15-report: --refresh is for --format html or --format board only\n"},
        {{"--format", "csv", "--refresh", "30"}, ExitUsage,
         "zerkam15-report: --refresh is for --format html or --format board only\n"},
        {{"--format", "board", "--refresh", "30"}, ExitDone, ""},
        {{"--format", "board", "--list", "overall"}, ExitDone, ""},
        {{"--format", "board", "--light"}, ExitDone, ""},
        {{"--format", "board", "--list", "2"}, ExitUsage,
         "zerkam15-report: --format board shows the overall ranking only: no --team, no day list\n"},
        {{"--format", "board", "--team", "Dél"}, ExitUsage,
         "zerkam15-report: --format board shows the overall ranking only: no --team, no day list\n"},
        {{"--format", "board", "--encoding", "cp852"}, ExitUsage,
         "zerkam15-report: --format board is always UTF-8 and cannot be combined with --encoding cp852\n"},
        {{"--light"}, ExitUsage, "zerkam15-report: --light is for --format board or --serve only\n"},
        {{"--format", "html", "--refresh", "0"}, ExitUsage,
         "zerkam15-report: --refresh is a number of seconds from 1 to 86400, not 0\n"},
        {{"--format", "html", "--refresh=86401"}, ExitUsage,
         "zerkam15-report: --refresh is a number of seconds from 1 to 86400, not 86401\n"},
        {{"--format", "html", "--refresh", "-5"}, ExitUsage,
         "zerkam15-report: --refresh is a number of seconds from 1 to 86400, not -5\n"},
        {{"--format", "html", "--refresh", "1e3"}, ExitUsage,
         "zerkam15-report: --refresh is a number of seconds from 1 to 86400, not 1e3\n"},
        {{"--format", "html", "--refresh", "30", "--refresh", "30"}, ExitUsage,
         "zerkam15-report: --refresh is given more than once\n"},
        {{"--format", "pdf"}, ExitUsage, "zerkam15-report: --format is text, csv, html or board, not pdf\n"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const ReportResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
        if (c.exitCode == ExitDone) {
            EXPECT_EQ(r.err, "");
            EXPECT_NO_THROW(test::parseHtml(r.out));
        } else {
            EXPECT_EQ(r.out, "");
        }
    }
}

}  // namespace
}  // namespace zk::report

namespace zk::report {
namespace {

std::string demoDirectory() { return std::string(ZK_SOURCE_DIR) + "/examples/"; }

// Every team's name in the five rankings of the demo links to its sheet,
// which follows on the page with that id, and so does the list of the
// teams that the contents lead to; each sheet leads back to the contents.
// The --team page and a page of one list have no links, since no sheet is
// there to lead to.
TEST(ReportHtmlLinks, EveryNameLeadsToItsSheetOnThePage) {
    const ReportResult r = runReport({"--format", "html", demoDirectory()}, "9.9");
    ASSERT_EQ(r.exitCode, 0);
    const HtmlNode html = test::parseHtml(r.out);
    std::set<std::string> ids, sheets;
    for (const char* name : {"section", "nav"}) {
        for (const HtmlNode* e : html.all(name)) {
            if (const auto id = e->attribute("id")) ids.insert(*id);
        }
    }
    for (const std::string& id : ids) {
        if (id.rfind("csapat-", 0) == 0) sheets.insert(id);
    }
    EXPECT_EQ(sheets.size(), 15u);  // the demo's 15 teams
    // The contents: the overall ranking, four days, the teams.
    const auto navs = html.all("nav");
    ASSERT_EQ(navs.size(), 1u);
    std::vector<std::string> contents;
    for (const HtmlNode* link : navs[0]->all("a")) contents.push_back(link->attribute("href").value_or(""));
    EXPECT_EQ(contents, (std::vector<std::string>{"#osszesito", "#nap-1", "#nap-2", "#nap-3", "#nap-4", "#csapatok"}));
    const auto all = html.all("a");
    // The rankings' names, the list of the teams, the contents, the ways back.
    EXPECT_EQ(all.size(), 5u * 15u + 15u + 6u + 15u);
    for (const HtmlNode* link : all) {
        const std::string href = link->attribute("href").value_or("");
        ASSERT_EQ(href.rfind('#', 0), 0u);
        EXPECT_EQ(ids.count(href.substr(1)), 1u) << href;
    }
    std::vector<const HtmlNode*> links;
    for (const HtmlNode* table : html.all("table")) {
        for (const HtmlNode* link : table->all("a")) links.push_back(link);
    }
    EXPECT_EQ(links.size(), 5u * 15u);
    for (const HtmlNode* section : html.all("section")) {
        const auto id = section->attribute("id");
        if (!id || id->rfind("csapat-", 0) != 0) continue;
        // Under every sheet the way back to the contents.
        const auto back = section->childElements("p");
        ASSERT_EQ(back.size(), 1u);
        ASSERT_EQ(back[0]->all("a").size(), 1u);
        EXPECT_EQ(back[0]->all("a")[0]->attribute("href"), "#tartalom");
    }
    // The sheet a name leads to is that team's.
    for (const HtmlNode* section : html.all("section")) {
        const auto id = section->attribute("id");
        if (!id || id->rfind("csapat-", 0) != 0) continue;
        const std::string caption = section->all("caption")[0]->textContent();
        for (const HtmlNode* link : links) {
            if (link->attribute("href") == "#" + *id) {
                EXPECT_EQ(link->textContent() + " (összesítő)", caption);
            }
        }
    }
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--team", "Zebra"}, {"--list", "overall"}, {"--list", "3"}}) {
        std::vector<std::string> all{"--format", "html"};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back(demoDirectory());
        const HtmlNode one = test::parseHtml(runReport(all, "9.9").out);
        EXPECT_EQ(one.all("a").size(), 0u) << args.back();
    }
}

// On day 3 of the demo the first team, Farkasok (Vétel 4 on a day of 3),
// ran part of the distance: the dividing line would stand above the first
// row, where it divides nothing, so neither the text nor the page has it.
TEST(ReportHtmlLinks, NoDividingLineAboveTheFirstTeam) {
    const ReportResult text = runReport({"--list", "3", demoDirectory()}, "9.9");
    EXPECT_NE(text.out.find("Hely  Csapat                   Pont  Vétel  Jel\n  1.  Farkasok               48.123      4  -\n"),
              std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("---"), std::string::npos);
    const ReportResult page = runReport({"--format", "html", "--list", "3", demoDirectory()}, "9.9");
    const HtmlNode html = test::parseHtml(page.out);
    const auto bodies = html.all("tbody");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_FALSE(bodies[0]->attribute("class"));
    EXPECT_EQ(bodies[0]->childElements("tr").size(), 15u);
}

}  // namespace
}  // namespace zk::report
