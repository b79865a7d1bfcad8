#pragma once
// The line of --version that names the points arithmetic, as this build
// of the tests expects it: the software one when it was asked for or the
// compiler's long double is no x87 type.

#include <cfloat>
#include <string>

namespace zk::test {

inline std::string expectedArithmeticLine() {
#if defined(ZERKAM15_SOFTWARE_EXTENDED) || LDBL_MANT_DIG != 64
    return "points computed with software extended arithmetic";
#else
    return "points computed with x87 extended arithmetic";
#endif
}

}  // namespace zk::test
