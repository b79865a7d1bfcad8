// The messages through glibc's gettext: the catalogues compiled by msgfmt
// lie in locale/ beside the program in the build folder, in share/locale
// beside bin/ once installed, or in the folder ZERKAM15_LOCALEDIR names.

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>
#include <filesystem>

#include "text/messages.h"

namespace zk {
namespace {

constexpr const char* Domain = "zerkam15";

std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::string catalogueFolder() {
    if (const char* named = std::getenv("ZERKAM15_LOCALEDIR"); named != nullptr && *named != '\0') return named;
    const std::filesystem::path folder = programFolder();
    std::error_code error;
    for (const auto& candidate : {folder / "locale", folder.parent_path() / "share" / "locale"}) {
        if (std::filesystem::is_directory(candidate, error)) return candidate.string();
    }
    return ZK_INSTALL_LOCALEDIR;
}

}  // namespace

void initMessages() {
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(Domain, catalogueFolder().c_str());
    bind_textdomain_codeset(Domain, "UTF-8");
    // The system's reasons (strerror) quoted in the messages come from the C
    // library's own catalogue: in UTF-8 too, whatever the character type
    // (left "C", it would turn every accented letter into ?).
    bind_textdomain_codeset("libc", "UTF-8");
}

const char* tr(const char* msgid) { return dgettext(Domain, msgid); }

}  // namespace zk
