#include "text/utf8.h"

namespace zk::utf8 {

void append(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, append(bytes, c));
}

}  // namespace zk::utf8
