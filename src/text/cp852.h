#pragma once
// Code page 852, the character set of every text of the system, and its
// mapping to Unicode for terminals and for typed UTF-8 input.

#include <string>
#include <string_view>

#include "text/cp852_table.h"
#include "text/cp852_text.h"

namespace zk::cp852 {

// A code page 852 text as UTF-8.
std::string toUtf8(Cp852View text);

// A UTF-8 text read at run time as code page 852: characters without a byte
// and every malformed sequence become "?"; a sequence cut off by the end of
// the text ends it with one "?". The program's fixed texts are literals
// instead ("Főösszesítő"_cp852), converted and checked when compiled.
Cp852Text fromUtf8(std::string_view utf8);

}  // namespace zk::cp852
