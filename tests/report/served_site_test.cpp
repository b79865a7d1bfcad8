// Where the phones are told to open the served pages, and the QR code of
// that address where the build draws one.

#include "report/served_site.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

#include "report/html_report.h"
#include "report/qr_picture.h"
#include "support/data_files.h"
#include "support/html_reader.h"
#include "support/sample_competitions.h"

namespace zk::report {
namespace {

TEST(ServedSite, ThePhonesOpenTheAddressOrEachOfTheRoomsForAnyAddress) {
    struct Case {
        std::string address;
        int port;
        std::vector<std::string> room;
        std::vector<std::string> urls;
    };
    const std::vector<std::string> room = {"192.168.1.20", "10.0.0.5"};
    const Case cases[] = {
        {"0.0.0.0", 8080, room, {"http://192.168.1.20:8080/", "http://10.0.0.5:8080/"}},
        {"::", 80, room, {"http://192.168.1.20:80/", "http://10.0.0.5:80/"}},
        {"0.0.0.0", 8080, {}, {}},
        {"192.168.1.20", 8080, room, {"http://192.168.1.20:8080/"}},
        {"127.0.0.1", 1, room, {"http://127.0.0.1:1/"}},
        {"::1", 8080, room, {"http://[::1]:8080/"}},
        {"fe80::1", 65535, {}, {"http://[fe80::1]:65535/"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(servedUrls(c.address, c.port, c.room), c.urls) << c.address;
    }
}

TEST(ServedSite, OnlyLoopbackAddressesAreThisComputersAlone) {
    for (const char* address : {"127.0.0.1", "127.1.2.3", "::1"}) EXPECT_TRUE(isLoopbackAddress(address)) << address;
    for (const char* address : {"0.0.0.0", "::", "192.168.1.20", "10.0.0.1", "nowhere"}) {
        EXPECT_FALSE(isLoopbackAddress(address)) << address;
    }
}

// A version 2 code (25 modules) holds an address of this length at level M;
// every module a unit square of one path, four modules of quiet zone.
TEST(ServedSite, TheQrCodeIsOneSvgPathOfItsDarkModules) {
    const std::string svg = qrCodeSvg("http://192.168.1.20:8080/");
    if (!canDrawQrCodes()) {
        EXPECT_EQ(svg, "");
        GTEST_SKIP() << "this build draws no QR codes";
    }
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 33 33\""), std::string::npos) << svg.substr(0, 200);
    // The three finder patterns' top left corners, each a dark module.
    for (const char* corner : {"M4,4h1v1h-1z", "M22,4h1v1h-1z", "M4,22h1v1h-1z"}) {
        EXPECT_NE(svg.find(corner), std::string::npos) << corner;
    }
    // The separator beside a finder pattern is light.
    EXPECT_EQ(svg.find("M11,4h1v1h-1z"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 6), "</svg>");
}

}  // namespace
}  // namespace zk::report

namespace zk::report {
namespace {

SiteBuild siteOf(const test::SampleCompetition& competition, const test::TempDir& dir,
                 const std::optional<ServedAt>& served) {
    test::writeDataFileBytes(dir.path(), test::bytesOf(competition));
    ReportOptions options;
    options.dataDirectory = dir.path();
    return buildSite(options, served);
}

// The state of the site: a page of its own, new with every build, and
// what each page that follows the data was made with.
TEST(ServedSite, EveryBuildHasAStateOfItsOwnThatItsPagesCarry) {
    test::TempDir dir;
    const SiteBuild first = siteOf(test::twelveTeams(), dir, std::nullopt);
    const SiteBuild second = siteOf(test::twelveTeams(), dir, std::nullopt);
    ASSERT_TRUE(first.site && second.site);
    const ServedPage& state = first.site->pages.at(std::string(LiveStatePath));
    EXPECT_EQ(state.contentType, "text/plain; charset=utf-8");
    EXPECT_FALSE(state.body.empty());
    EXPECT_LT(state.body.size(), 40u);
    EXPECT_NE(second.site->pages.at(std::string(LiveStatePath)).body, state.body);
    for (const auto& [path, page] : first.site->pages) {
        if (path == LiveStatePath || path == CsvPath) continue;
        SCOPED_TRACE(path);
        const test::HtmlNode html = test::parseHtml(page.body);
        EXPECT_EQ(html.attribute("data-allapot"), state.body);
        // The timed refresh only without a script.
        EXPECT_NE(page.body.find("<noscript><meta http-equiv=\"refresh\" content=\"10\"></noscript>"),
                  std::string::npos);
        EXPECT_EQ(html.all("script").size(), 1u);
    }
}

// A phone opens the results: the rankings alone, under 60 KB for 30 teams
// with the address and its QR code; each name leads to the team's page,
// which leads back.
TEST(ServedSite, ThePhonesGetTheRankingsAloneAndEachTeamItsPageWithAWayBack) {
    test::TempDir dir;
    const std::string url = "http://192.168.100.200:8080/";
    const SiteBuild build = siteOf(test::thirtyTeams(), dir, ServedAt{url, qrCodeSvg(url), {}});
    ASSERT_TRUE(build.site) << build.failure.err;
    const std::string& results = build.site->pages.at(std::string(ResultsPath)).body;
    std::cout << "the results page for 30 teams: " << results.size() << " bytes\n";
    EXPECT_LT(results.size(), 60u * 1024u);
    const test::HtmlNode html = test::parseHtml(results);
    EXPECT_EQ(html.all("table").size(), 5u);  // the overall ranking and the four days, no sheet
    for (const test::HtmlNode* table : html.all("table")) {
        for (const test::HtmlNode* link : table->all("a")) {
            const std::string href = link->attribute("href").value_or("");
            ASSERT_EQ(href.rfind("/csapat/", 0), 0u) << href;
            EXPECT_EQ(build.site->pages.count(href), 1u) << href;
        }
    }
    // The address to type, and its QR code where the build draws one.
    EXPECT_NE(results.find("<span class=\"url\">192.168.100.200:8080</span>"), std::string::npos);
    EXPECT_EQ(results.find("<svg") != std::string::npos, canDrawQrCodes());
    for (int team = 1; team <= 30; ++team) {
        const std::string& page = build.site->pages.at("/csapat/" + std::to_string(team)).body;
        const test::HtmlNode sheet = test::parseHtml(page);
        const auto body = sheet.childElements("body");
        ASSERT_EQ(body.size(), 1u);
        const auto back = body[0]->childElements("p");
        ASSERT_FALSE(back.empty());
        ASSERT_EQ(back[0]->all("a").size(), 1u);
        EXPECT_EQ(back[0]->all("a")[0]->attribute("href"), "/");
    }
    // Served on loopback the page shows no address.
    const SiteBuild alone = siteOf(test::thirtyTeams(), dir, ServedAt{{}, {}, 8080});
    EXPECT_EQ(alone.site->pages.at(std::string(ResultsPath)).body.find("class=\"cim\""), std::string::npos);
}

// A competition without a terrain (none, or the "-" of a fresh record) has
// a plain title on the page and the board.
TEST(ServedSite, WithoutATerrainThePlainTitle) {
    for (const char* terrain : {"", "-", "  -  "}) {
        SCOPED_TRACE(std::string("\"") + terrain + "\"");
        test::SampleCompetition competition = test::oneTeam();
        competition.record0.persons[TerrainSlot] = terrain;
        test::TempDir dir;
        const SiteBuild build = siteOf(competition, dir, std::nullopt);
        ASSERT_TRUE(build.site);
        for (const char* path : {"/", "/board"}) {
            const test::HtmlNode html = test::parseHtml(build.site->pages.at(path).body);
            EXPECT_EQ(html.all("title")[0]->textContent(), "Zerkam 15 kiértékelés") << path;
        }
        EXPECT_EQ(test::parseHtml(build.site->pages.at("/board").body).all("h1")[0]->textContent(),
                  "Zerkam 15 kiértékelés");
    }
}

}  // namespace
}  // namespace zk::report
