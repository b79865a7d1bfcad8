// The messages on Windows, which has no gettext: the Hungarian catalogue,
// compiled by msgfmt when the program is built, is carried inside the
// program as its bytes and looked up as gettext looks up a catalogue file
// (a table of the messages sorted by their English text, searched by
// halves), when the user's display language is Hungarian.

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "text/messages.h"

namespace zk {
namespace {

const unsigned char kHungarian[] = {
#include "messages_hu_mo.inc"
};

bool hungarian = false;

std::uint32_t word(std::uint32_t at) {
    if (at + 4 > sizeof kHungarian) return 0;
    return static_cast<std::uint32_t>(kHungarian[at]) | static_cast<std::uint32_t>(kHungarian[at + 1]) << 8 |
           static_cast<std::uint32_t>(kHungarian[at + 2]) << 16 | static_cast<std::uint32_t>(kHungarian[at + 3]) << 24;
}

// The string of a table entry (length, offset), or nullptr when the entry
// points outside the catalogue.
const char* entryText(std::uint32_t table, std::uint32_t index) {
    const std::uint32_t length = word(table + 8 * index), offset = word(table + 8 * index + 4);
    if (offset >= sizeof kHungarian || length >= sizeof kHungarian - offset) return nullptr;
    return reinterpret_cast<const char*>(kHungarian + offset);
}

}  // namespace

void initMessages() { hungarian = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_HUNGARIAN; }

const char* tr(const char* msgid) {
    constexpr std::uint32_t Magic = 0x950412de;
    if (!hungarian || word(0) != Magic) return msgid;
    const std::uint32_t count = word(8), originals = word(12), translations = word(16);
    std::uint32_t low = 0, high = count;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const char* original = entryText(originals, middle);
        if (original == nullptr) return msgid;
        const int order = std::strcmp(msgid, original);
        if (order == 0) {
            const char* translation = entryText(translations, middle);
            return translation != nullptr && *translation != '\0' ? translation : msgid;
        }
        if (order < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return msgid;
}

}  // namespace zk
