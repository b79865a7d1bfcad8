// The golden results on a build of the extended library alone, for CPUs
// where the rest of the system does not build yet: prints the first line
// that differs and fails.
//
//   golden_check FILE           checks the software implementation (and the
//                               x87 where there is one) against FILE
//   golden_check --write FILE   writes FILE from the x87

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "extended/extended.h"
#include "golden_results.h"

namespace {

template <typename T>
bool matches(const char* name, const std::vector<std::string>& expected) {
    const std::vector<std::string> actual = zk::test::goldenLines<T>();
    for (std::size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(no line)";
        const std::string got = i < actual.size() ? actual[i] : "(no line)";
        if (want != got) {
            std::cerr << name << ", line " << i + 1 << ":\n  expected " << want << "\n  computed " << got << "\n";
            return false;
        }
    }
    std::cout << name << ": " << actual.size() << " lines as golden\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
#if LDBL_MANT_DIG == 64
        std::ofstream out(argv[2]);
        for (const std::string& line : zk::test::goldenLines<zk::HardExtended>()) out << line << '\n';
        return out ? 0 : 1;
#else
        std::cerr << "golden_check: the golden results are made by the x87, which this build lacks\n";
        return 2;
#endif
    }
    if (argc != 2) {
        std::cerr << "usage: golden_check FILE | golden_check --write FILE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    if (expected.empty()) {
        std::cerr << "golden_check: no lines in " << argv[1] << "\n";
        return 2;
    }
    std::cout << "long double has " << LDBL_MANT_DIG << " significand bits; " << zk::ExtendedImplementation << "\n";
    bool ok = matches<zk::SoftExtended>("software", expected);
#if LDBL_MANT_DIG == 64
    ok = matches<zk::HardExtended>("x87", expected) && ok;
#endif
    return ok ? 0 : 1;
}
