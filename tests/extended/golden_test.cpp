// The golden results of fixed operations (tests/extended/golden), made by
// the x87: both implementations reproduce them line for line. After a
// deliberate change of the operands or of what is recorded, the file is
// remade on x86-64 with the standalone build's `golden_check --write FILE`.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "extended/extended.h"
#include "golden_results.h"

namespace zk {
namespace {

std::vector<std::string> goldenFile() {
    std::ifstream in(ZK_SOURCE_DIR "/tests/extended/golden/extended_results.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

template <typename T>
void expectGolden() {
    const std::vector<std::string> expected = goldenFile();
    const std::vector<std::string> actual = test::goldenLines<T>();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

TEST(GoldenResults, SoftwareReproducesThem) { expectGolden<SoftExtended>(); }

#if LDBL_MANT_DIG == 64
TEST(GoldenResults, X87ReproducesThem) { expectGolden<HardExtended>(); }
#endif

}  // namespace
}  // namespace zk
