#pragma once
// A QR code of a short text (the address of the served pages) as an inline
// SVG picture for a page.

#include <string>
#include <string_view>

namespace zk::report {

// True when this build can draw QR codes (it was built with the QR
// library).
bool canDrawQrCodes();

// An <svg> element of the text's QR code, dark modules on a light square
// with the quiet zone around it, scaled by the page; empty where the build
// has no QR library or the text does not fit a QR code.
std::string qrCodeSvg(std::string_view text);

}  // namespace zk::report
