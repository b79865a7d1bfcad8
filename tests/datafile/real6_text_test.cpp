// The number texts of the data-file tool, computed directly from a Real6's
// significand and exponent, against the former search over digit counts
// (real6_text_reference.cpp, kept as it was): the same double and the same
// text for a table of edge values, for drawn bit patterns of every kind,
// and for the whole dump of a file of random bytes.

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/records.h"
#include "datafile/real6_decimal.h"
#include "real6_text_reference.h"
#include "datafile/record_walk.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "text/cp852.h"

namespace zk {
namespace {

Real6 real6OfBits(std::uint64_t bits) {
    std::array<std::uint8_t, 6> b{};
    for (std::size_t i = 0; i < 6; ++i) b[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return Real6::fromBytes(b.data());
}

// Biased exponent, 39-bit fraction, sign.
Real6 real6Of(int exponent, std::uint64_t fraction, bool negative = false) {
    return real6OfBits(static_cast<std::uint64_t>(exponent) | (fraction & ((std::uint64_t{1} << 39) - 1)) << 8 |
                       (negative ? std::uint64_t{1} << 47 : 0));
}

std::string newText(const Real6& value) {
    char text[datafile::kMostReal6Text];
    return std::string(text, datafile::writeReal6Text(text, value));
}

// The new text and double against the reference's; a message naming the
// value when they differ.
::testing::AssertionResult sameAsReference(const Real6& value) {
    const std::string expected = test::reference::real6Text(value);
    const std::string got = newText(value);
    const double expectedNumber = test::reference::real6Number(value);
    const double gotNumber = datafile::real6Number(value);
    if (got == expected && std::bit_cast<std::uint64_t>(gotNumber) == std::bit_cast<std::uint64_t>(expectedNumber)) {
        return ::testing::AssertionSuccess();
    }
    char bytes[40];
    const auto& b = value.bytes();
    std::snprintf(bytes, sizeof bytes, "%02x %02x %02x %02x %02x %02x", b[0], b[1], b[2], b[3], b[4], b[5]);
    return ::testing::AssertionFailure() << "bytes " << bytes << ": text " << got << ", the reference's " << expected
                                         << "; number " << gotNumber << ", the reference's " << expectedNumber;
}

constexpr std::uint64_t kTopFraction = (std::uint64_t{1} << 39) - 1;

TEST(Real6Text, KnownValuesReadAsTheirShortDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    // Worked by hand: each decimal of at most 11 digits reads as a double
    // that narrows to the Real6 taken here, and it is the only decimal of so
    // few digits within half a unit of the Real6's 40th bit; its text is
    // laid out as dump lays out a double (".0" after a whole number, an
    // exponent from 10^15 up and below 10^-4).
    const Case cases[] = {
        {75.0, "75.0"},          {0.1, "0.1"},        {52.8, "52.8"},       {-2.25, "-2.25"},
        {100.0, "100.0"},        {1e14, "100000000000000.0"}, {1e15, "1e+15"}, {1e16, "1e+16"},
        {1.5e20, "1.5e+20"},     {123456.789, "123456.789"}, {0.0001, "0.0001"},
        {0.00001, "1e-05"},      {-0.000123, "-0.000123"},
    };
    for (const Case& c : cases) {
        const Real6 value = Real6::fromExtended(Extended::fromDouble(c.value));
        EXPECT_EQ(newText(value), c.text) << c.value;
        EXPECT_TRUE(sameAsReference(value));
    }
}

TEST(Real6Text, EdgeValuesAsTheReference) {
    std::vector<Real6> values;
    const std::uint64_t fractions[] = {0,
                                       1,
                                       2,
                                       kTopFraction,
                                       kTopFraction - 1,
                                       std::uint64_t{1} << 38,
                                       (std::uint64_t{1} << 38) - 1,
                                       0x123456789Au & kTopFraction,
                                       0x5555555555u & kTopFraction,
                                       0x2AAAAAAAAAu & kTopFraction};
    for (int exponent = 0; exponent <= 255; ++exponent) {
        for (const std::uint64_t fraction : fractions) {
            values.push_back(real6Of(exponent, fraction));
            values.push_back(real6Of(exponent, fraction, true));
        }
    }
    // Whole numbers, decimals of few digits, powers of ten and their
    // neighbours: where the shortest decimal is short and the double's own
    // text decides.
    for (int i = -40; i <= 40; ++i) {
        const double ten = std::pow(10.0, i);
        for (const double v : {ten, 2 * ten, 5 * ten, 9.99999999999 * ten, 1.00000000001 * ten, 123456789012.0 * ten}) {
            const Real6 r = Real6::fromExtended(Extended::fromDouble(v));
            values.push_back(r);
            values.push_back(real6OfBits(std::uint64_t{r.bytes()[0]} | (r.bytes()[1] + 1u) << 8 |
                                         std::uint64_t{r.bytes()[2]} << 16 | std::uint64_t{r.bytes()[3]} << 24 |
                                         std::uint64_t{r.bytes()[4]} << 32 | std::uint64_t{r.bytes()[5]} << 40));
        }
    }
    for (int i = 0; i < 100000; i += 7) values.push_back(Real6::fromExtended(Extended::fromDouble(i / 1000.0)));
    for (const Real6& value : values) EXPECT_TRUE(sameAsReference(value));
}

// Drawn bit patterns: the six bytes at random, then the same with the
// fraction near halfway between decimals (its low bits all 0 or all 1,
// where digits of the decimal run to 0 or 9), each many times over.
TEST(Real6Text, DrawnBitPatternsAsTheReference) {
    std::mt19937_64 random(20261225);
    int failures = 0;
    for (int i = 0; i < 1'000'000 && failures < 20; ++i) {
        const ::testing::AssertionResult same = sameAsReference(real6OfBits(random() & 0xFFFFFFFFFFFFu));
        if (!same) {
            ADD_FAILURE() << same.message();
            ++failures;
        }
    }
    for (int i = 0; i < 300'000 && failures < 20; ++i) {
        const std::uint64_t bits = random();
        const int low = static_cast<int>(bits % 30);
        std::uint64_t fraction = (bits >> 8) & kTopFraction;
        const std::uint64_t mask = (std::uint64_t{1} << low) - 1;
        fraction = (bits >> 5) & 1 ? fraction | mask : fraction & ~mask;
        const Real6 value = real6Of(static_cast<int>(1 + (bits >> 48) % 255), fraction, (bits >> 6) & 1);
        const ::testing::AssertionResult same = sameAsReference(value);
        if (!same) {
            ADD_FAILURE() << same.message();
            ++failures;
        }
    }
    // The ends of the exponent range, where narrowing falls to zero below
    // and clamps above.
    for (const int exponent : {1, 2, 3, 4, 252, 253, 254, 255}) {
        for (int i = 0; i < 40'000 && failures < 20; ++i) {
            const std::uint64_t bits = random();
            const ::testing::AssertionResult same = sameAsReference(real6Of(exponent, bits >> 8, bits & 1));
            if (!same) {
                ADD_FAILURE() << same.message();
                ++failures;
            }
        }
    }
    // Results of scoring: quotients of small whole numbers.
    for (int a = 1; a < 600 && failures < 20; ++a) {
        for (int b = 1; b < 600; b += 1 + a % 5) {
            const Real6 value = Real6::fromExtended(Extended(a) * Extended(100) / Extended(b));
            const ::testing::AssertionResult same = sameAsReference(value);
            if (!same) {
                ADD_FAILURE() << same.message();
                ++failures;
            }
        }
    }
}

// The JSON of a data file as nlohmann's dump(2) writes it, numbers by the
// reference: built here, apart from the tool's streaming writer.
class ReferenceJson {
public:
    explicit ReferenceJson(nlohmann::ordered_json& root) { open_.push_back(&root); }
    void beginObject(std::string_view key) { open_.push_back(&place(key, nlohmann::ordered_json::object())); }
    void beginArray(std::string_view key) { open_.push_back(&place(key, nlohmann::ordered_json::array())); }
    void end() { open_.pop_back(); }
    void text(std::string_view key, Cp852View value) { place(key, cp852::toUtf8(value)); }
    template <typename Integer>
    void whole(std::string_view key, Integer value) {
        place(key, value);
    }
    void real(std::string_view key, const Real6& value) { place(key, test::reference::real6Number(value)); }

private:
    nlohmann::ordered_json& place(std::string_view key, nlohmann::ordered_json value) {
        nlohmann::ordered_json& parent = *open_.back();
        if (key.empty()) {
            parent.push_back(std::move(value));
            return parent.back();
        }
        return parent[std::string(key)] = std::move(value);
    }
    std::vector<nlohmann::ordered_json*> open_;
};

// A value's dump(2) with its lines after the first indented by blanks.
std::string indented(const nlohmann::ordered_json& value, const std::string& blanks) {
    const std::string text = value.dump(2);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        out += c;
        if (c == '\n') out += blanks;
    }
    return out;
}

TEST(Real6Text, DumpOfRandomBytesAsWithTheReference) {
    constexpr std::size_t kRecords = 20'000'000 / RecordSize;
    std::mt19937_64 random(511);
    std::vector<std::uint8_t> bytes(kRecords * RecordSize);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random() >> 56);
    test::TempDir dir;
    const std::string file = dir.path() + "random.dat";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));

    std::string expected = "{\n  \"competition\": ";
    {
        CompetitionRecord record0;
        decodeRecord(bytes.data(), record0);
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        ReferenceJson builder(j);
        datafile::writeCompetitionFields(builder, record0);
        expected += indented(j, "  ");
    }
    expected += ",\n  \"teams\": [";
    for (std::size_t r = 1; r < kRecords; ++r) {
        TeamRecord team;
        decodeRecord(bytes.data() + r * RecordSize, team);
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        ReferenceJson builder(j);
        datafile::writeTeamFields(builder, team);
        expected += r == 1 ? "\n    " : ",\n    ";
        expected += indented(j, "    ");
    }
    expected += "\n  ]\n}\n";

    const test::ProgramRun dump = test::runProgramCapturing(test::builtProgram("zerkam15-datafile"), {"dump", file});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    ASSERT_EQ(dump.out.size(), expected.size());
    EXPECT_TRUE(dump.out == expected) << "the first difference at byte "
                                      << std::mismatch(dump.out.begin(), dump.out.end(), expected.begin()).first -
                                             dump.out.begin();
}

}  // namespace
}  // namespace zk
