// Where the phones are told to open the served pages, and the QR code of
// that address where the build draws one.

#include "report/served_site.h"

#include <gtest/gtest.h>

#include "report/qr_picture.h"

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
