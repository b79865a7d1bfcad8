#include "tui/backend/pending_keys.h"

namespace zk::backend {

void PendingKeys::add(const DecodedKey& key, int presses) {
    if (key.action != DecodedKey::Action::Keys) return;
    for (int press = 0; press < (presses < 1 ? 1 : presses); ++press) {
        for (int i = 0; i < key.count; ++i) codes_.push_back(key.codes[static_cast<std::size_t>(i)]);
    }
}

std::optional<int> PendingKeys::take() {
    if (codes_.empty()) return std::nullopt;
    const int code = codes_.front();
    codes_.pop_front();
    return code;
}

}  // namespace zk::backend
