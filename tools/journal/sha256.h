#pragma once
// SHA-256 (FIPS 180-4), for the journal: the digest of a data file in each
// entry and each entry's checksum, as 64 lower-case hexadecimal digits.

#include <string>
#include <string_view>

namespace zk::journal {

std::string sha256Hex(std::string_view bytes);

}  // namespace zk::journal
