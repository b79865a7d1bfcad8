// The Hungarian team order: collation codes and nameBeforeOrEqual.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/loader.h"
#include "text/cp852.h"

namespace zk {
namespace {

int codeOf(const char* utf8Letter) {
    const Cp852Text b = cp852::fromUtf8(utf8Letter);
    EXPECT_EQ(b.size(), 1u) << utf8Letter;
    return collationCode(static_cast<unsigned char>(b[0]));
}

TEST(CollationCode, FollowsTheLetterTable) {
    const struct {
        const char* lower;
        const char* upper;
        int code;
    } letters[] = {
        {"a", "A", 1},   {"á", "Á", 2},   {"b", "B", 3},   {"c", "C", 4},   {"d", "D", 5},   {"e", "E", 6},
        {"é", "É", 7},   {"f", "F", 8},   {"g", "G", 9},   {"h", "H", 10},  {"i", "I", 11},  {"í", "Í", 12},
        {"j", "J", 13},  {"k", "K", 14},  {"l", "L", 15},  {"m", "M", 16},  {"n", "N", 17},  {"o", "O", 18},
        {"ó", "Ó", 19},  {"ö", "Ö", 20},  {"ő", "Ő", 21},  {"p", "P", 22},  {"q", "Q", 23},  {"r", "R", 24},
        {"s", "S", 25},  {"t", "T", 26},  {"u", "U", 27},  {"ú", "Ú", 28},  {"ü", "Ü", 29},  {"ű", "Ű", 30},
        {"x", "X", 31},  {"y", "Y", 32},  {"v", "V", 33},  {"w", "W", 34},  {"z", "Z", 35},
    };
    for (const auto& l : letters) {
        EXPECT_EQ(codeOf(l.lower), l.code) << l.lower;
        EXPECT_EQ(codeOf(l.upper), l.code) << l.upper;
    }
    EXPECT_EQ(collationCode(' '), 0);
    for (const char* other : {"0", "7", "9", "-", ".", "!", "ä", "Ä", "ß", "č", "ô", "ý"}) {
        EXPECT_EQ(codeOf(other), 36) << other;
    }
    EXPECT_EQ(collationCode(0x00), 36);
    EXPECT_EQ(collationCode(0xFF), 36);
}

struct OrderCase {
    const char* a;
    const char* b;
    bool beforeOrEqual;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << '"' << c.a << "\" vs \"" << c.b << '"'; }

class NameOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NameOrder, ComparesAsTheLetterOrderSays) {
    const auto& c = GetParam();
    EXPECT_EQ(nameBeforeOrEqual(cp852::fromUtf8(c.a).bytes(), cp852::fromUtf8(c.b).bytes()), c.beforeOrEqual)
        << '"' << c.a << "\" before or equal \"" << c.b << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Examples, NameOrder,
    ::testing::Values(
        // Case does not count: both ways equal.
        OrderCase{"ALFA", "alfa", true}, OrderCase{"alfa", "ALFA", true},
        // x and y before v and w, z last.
        OrderCase{"Xénia", "Vadász", true}, OrderCase{"Vadász", "Xénia", false},
        OrderCase{"Yeti", "Vadász", true}, OrderCase{"Vadász", "Yeti", false},
        OrderCase{"Vadász", "Zebra", true}, OrderCase{"Zebra", "Vadász", false},
        OrderCase{"Zebra", "Xénia", false}, OrderCase{"Zebra", "Yeti", false},
        OrderCase{"Xénia", "Yeti", true}, OrderCase{"Yeti", "Xénia", false},
        // o, ó, ö, ő, then p: accented letters are letters of their own.
        OrderCase{"Olló", "Ökör", true}, OrderCase{"Ökör", "Olló", false},
        OrderCase{"Óra", "Ökör", true}, OrderCase{"Ökör", "Óra", false},
        OrderCase{"Ökör", "Pók", true}, OrderCase{"Pók", "Ökör", false},
        OrderCase{"Olló", "Óra", true}, OrderCase{"Óra", "Olló", false},
        OrderCase{"Ökör", "Őz", true}, OrderCase{"Őz", "Ökör", false},
        OrderCase{"Ász", "Bagoly", true}, OrderCase{"Ász", "Alma", false},
        // All digits share one code; space 0 before the hyphen 36.
        OrderCase{"Csapat 2", "Csapat 7", true}, OrderCase{"Csapat 7", "Csapat 2", true},
        OrderCase{"B team", "B-team", true}, OrderCase{"B-team", "B team", false},
        // A digit (36) after every letter, a space before every letter.
        OrderCase{"Zebra", "9 Zebra", true}, OrderCase{"9 Zebra", "Zebra", false},
        OrderCase{"A b", "Ab", true}, OrderCase{"Ab", "A b", false},
        // A prefix compares equal, both ways.
        OrderCase{"Farkas", "Farkasok", true}, OrderCase{"Farkasok", "Farkas", true},
        // The empty name compares equal to every name.
        OrderCase{"", "Zebra", true}, OrderCase{"Zebra", "", true}, OrderCase{"", "", true},
        // Every other character equals every other.
        OrderCase{"Ä", "#", true}, OrderCase{"#", "Ä", true},
        // The first difference decides, not later ones.
        OrderCase{"Ab zzz", "Ac aaa", true}, OrderCase{"Ac aaa", "Ab zzz", false},
        // 30-character names.
        OrderCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        OrderCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true}));

}  // namespace
}  // namespace zk
