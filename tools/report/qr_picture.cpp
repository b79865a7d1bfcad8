#include "report/qr_picture.h"

#ifdef ZK_HAVE_QRCODEGEN
#include <qrcodegen/qrcodegen.hpp>
#endif

namespace zk::report {

#ifdef ZK_HAVE_QRCODEGEN

bool canDrawQrCodes() { return true; }

// One path of unit squares, one per dark module; four modules of quiet
// zone on every side, as readers need. Every element is closed by its end
// tag, as the page's other elements are.
std::string qrCodeSvg(std::string_view text) {
    constexpr int kQuiet = 4;
    try {
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(std::string(text).c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
        const int size = code.getSize();
        const std::string side = std::to_string(size + 2 * kQuiet);
        std::string svg = "<svg class=\"qr\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " + side +
                          "\" shape-rendering=\"crispEdges\" role=\"img\" aria-label=\"QR\">"
                          "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"></rect><path fill=\"#000\" d=\"";
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (code.getModule(x, y)) {
                    svg += "M" + std::to_string(x + kQuiet) + "," + std::to_string(y + kQuiet) + "h1v1h-1z";
                }
            }
        }
        svg += "\"></path></svg>";
        return svg;
    } catch (const std::exception&) {
        return {};  // too long for any QR code
    }
}

#else

bool canDrawQrCodes() { return false; }
std::string qrCodeSvg(std::string_view) { return {}; }

#endif

}  // namespace zk::report
