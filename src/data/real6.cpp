#include "data/real6.h"

namespace zk {

Real6 Real6::fromBytes(const std::uint8_t* bytes) {
    Real6 r;
    for (std::size_t i = 0; i < 6; ++i) r.bytes_[i] = bytes[i];
    return r;
}

void Real6::encode(std::uint8_t* bytes) const {
    for (std::size_t i = 0; i < 6; ++i) bytes[i] = bytes_[i];
}

}  // namespace zk
