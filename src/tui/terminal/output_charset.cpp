#include "tui/terminal/output_charset.h"

#include <cstdlib>
#include <string>

namespace zk::terminal {
namespace {

std::string lowerWithoutHyphens(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '-' || c == '_') continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

bool namesUtf8(std::string_view text) { return lowerWithoutHyphens(text).find("utf8") != std::string::npos; }

}  // namespace

OutputCharset chooseOutputCharset(std::string_view codeset, bool localeLoaded, std::string_view ctypeName) {
    if (namesUtf8(codeset)) return OutputCharset::Utf8;
    // No locale set at all (common over ssh and in containers): today's
    // terminals decode UTF-8, and nothing says this one does not.
    if (ctypeName.empty()) return OutputCharset::Utf8;
    if (!localeLoaded && namesUtf8(ctypeName)) return OutputCharset::Utf8;
    return OutputCharset::Ascii;
}

std::string_view ctypeLocaleName() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace zk::terminal
