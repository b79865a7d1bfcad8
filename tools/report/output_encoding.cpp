#include "report/output_encoding.h"

#include "text/cp852.h"

namespace zk::report {
namespace {

bool isControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string encodeText(std::string_view cp852Text, OutputEncoding encoding) {
    if (encoding == OutputEncoding::Utf8) return cp852::toUtf8(Cp852View::fromBytes(cp852Text));
    std::string bytes(cp852Text);
    for (char& ch : bytes) {
        if (isControlByte(static_cast<unsigned char>(ch))) ch = '?';
    }
    return bytes;
}

}  // namespace zk::report
