#pragma once
// The exit codes, one rule for all four programs (the README's "Exit codes"
// says what each program gives them for).

#include "data/loader.h"

namespace zk {

// The program did what it was started for (zerkam15-datafile check: and
// found nothing).
inline constexpr int ExitDone = 0;
// It could not do it, and standard error says why: the data file cannot be
// opened, the output cannot be written, the terminal cannot be used, no
// such team, bad JSON (check: it found something).
inline constexpr int ExitFailed = 1;
// A wrong command line, refused before any work with the reason and the
// usage on standard error (an over-long data directory, with the reason
// alone).
inline constexpr int ExitUsage = 2;
// The data file is empty or not whole records: "Runtime error 100".
inline constexpr int ExitTruncatedFile = ReadErrorCode;
// A signal that ends a program: 128 + its number (130 after Ctrl-C), as the
// shell reports it; the console backends end with it.

}  // namespace zk
