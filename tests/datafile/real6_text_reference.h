#pragma once
// The data-file tool's former decimal of a Real6 (a search over digit
// counts through to_chars and from_chars), the reference for the direct
// computation that replaced it.

#include <string>

#include "data/real6.h"

namespace zk::test::reference {

// The shortest decimal that narrows back to the same Real6, as a double.
double real6Number(const Real6& value);
// That number as nlohmann's dump writes it.
std::string real6Text(const Real6& value);

}  // namespace zk::test::reference
