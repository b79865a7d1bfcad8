// The code page 852 text types: the literal converts UTF-8 source text when
// compiled, fromBytes takes bytes as they are, and the two types meet in
// comparisons, concatenation and test output.

#include "text/cp852_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "text/cp852.h"

namespace zk {
namespace {

// Converted while compiling: the bytes are known to the compiler.
constexpr Cp852View kTitle = "Főösszesítő"_cp852;
static_assert(kTitle.size() == 11);
static_assert(kTitle[1] == '\x8B' && kTitle[2] == '\x94' && kTitle[8] == '\xA1' && kTitle[10] == '\x8B');
static_assert("╔═╗"_cp852 == Cp852View::fromBytes("\xC9\xCD\xBB"));
static_assert(""_cp852.empty());

struct LiteralCase {
    Cp852View literal;
    std::string_view bytes;
};

TEST(Cp852Literal, HungarianLettersFramesAndSignsBecomeTheirBytes) {
    const LiteralCase cases[] = {
        {"áéíóöőúüű"_cp852, "\xA0\x82\xA1\xA2\x94\x8B\xA3\x81\xFB"},
        {"ÁÉÍÓÖŐÚÜŰ"_cp852, "\xB5\x90\xD6\xE0\x99\x8A\xE9\x9A\xEB"},
        {"× ÷ § ░"_cp852, "\x9E \xF6 \xF5 \xB0"},
        {"Zerkam 15 kiértékelés"_cp852, "Zerkam 15 ki\x82rt\x82kel\x82s"},
        {"100%-ot!"_cp852, "100%-ot!"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.literal.bytes(), c.bytes) << c.literal;
}

TEST(Cp852Literal, AgreesWithTheRunTimeConversion) {
    EXPECT_EQ("Az adatállományt nem lehet megnyitni."_cp852,
              cp852::fromUtf8("Az adatállományt nem lehet megnyitni."));
}

TEST(Cp852Text, BytesStandAsTheyAre) {
    const Cp852Text text = Cp852Text::fromBytes("\x82\x01z");
    EXPECT_EQ(text.bytes(), "\x82\x01z");
    EXPECT_EQ(text.size(), 3u);
    EXPECT_EQ(text, Cp852View::fromBytes("\x82\x01z"));
    EXPECT_NE(text, Cp852View::fromBytes("\x82\x01"));
}

TEST(Cp852Text, ConcatenatesCutsAndFillsWithBlanks) {
    Cp852Text text = "Béta"_cp852 + ":"_cp852;
    EXPECT_EQ(text, "Béta:"_cp852);
    text += " x"_cp852;
    EXPECT_EQ(text, "Béta: x"_cp852);
    text.resize(9);
    EXPECT_EQ(text, "Béta: x  "_cp852);
    text.resize(2);
    EXPECT_EQ(text, "Bé"_cp852);
    EXPECT_EQ(text.substr(1), "é"_cp852);
}

TEST(Cp852Text, PrintsAsUtf8) {
    std::ostringstream out;
    out << "Űr ╝"_cp852;
    EXPECT_EQ(out.str(), "Űr ╝");
}

}  // namespace
}  // namespace zk
