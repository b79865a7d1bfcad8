#include "text/cp852_text.h"

#include <ostream>

#include "text/cp852.h"

namespace zk {

Cp852Text operator+(Cp852View a, Cp852View b) {
    std::string bytes;
    bytes.reserve(a.size() + b.size());
    bytes += a.bytes();
    bytes += b.bytes();
    return Cp852Text::fromBytes(std::move(bytes));
}

std::ostream& operator<<(std::ostream& out, Cp852View text) { return out << cp852::toUtf8(text); }

}  // namespace zk
