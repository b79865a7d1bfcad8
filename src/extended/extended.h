#pragma once
// Extended: the value type of the points arithmetic. The hardware's 80-bit
// long double where the compiler has it, the integer implementation
// everywhere else or when ZERKAM15_SOFTWARE_EXTENDED is defined; both give
// the same bits for the same operations.

#include <cfloat>
#include <string_view>

#include "extended/hard_extended.h"
#include "extended/soft_extended.h"

namespace zk {

#if defined(ZERKAM15_SOFTWARE_EXTENDED) || LDBL_MANT_DIG != 64
using Extended = SoftExtended;
inline constexpr bool ExtendedIsSoftware = true;
#else
using Extended = HardExtended;
inline constexpr bool ExtendedIsSoftware = false;
#endif

// For --version: which of the two this build computes with.
inline constexpr std::string_view ExtendedImplementation =
    ExtendedIsSoftware ? "software extended arithmetic" : "x87 extended arithmetic";

}  // namespace zk
