#pragma once
// The key codes read from the console but not yet by the program: the scan
// code after the 0 of an extended key, and the further presses of a key the
// console reports held down as one event with a repeat count.

#include <cstddef>
#include <deque>
#include <optional>

#include "tui/backend/decoded_key.h"

namespace zk::backend {

class PendingKeys {
public:
    // Queues the key's codes, `presses` times over (at least once); a key
    // without codes queues nothing.
    void add(const DecodedKey& key, int presses = 1);
    // The oldest code queued, taken off the queue.
    std::optional<int> take();
    bool empty() const { return codes_.empty(); }
    std::size_t size() const { return codes_.size(); }

private:
    std::deque<int> codes_;
};

}  // namespace zk::backend
