#include "support/texts.h"

namespace zk::test {

std::string padded(std::string_view utf8, int n) {
    int characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (characters == n) return std::string(utf8.substr(0, i));
        ++characters;
    }
    return std::string(utf8) + blanks(n - characters);
}

}  // namespace zk::test
