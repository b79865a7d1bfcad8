#include "text/messages.h"

#include <cstddef>

namespace zk {

std::string fillIn(std::string_view message, std::initializer_list<std::string_view> arguments) {
    std::string filled;
    filled.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '{' && i + 2 < message.size() && message[i + 1] >= '0' && message[i + 1] <= '9' &&
            message[i + 2] == '}') {
            const auto n = static_cast<std::size_t>(message[i + 1] - '0');
            if (n < arguments.size()) filled += *(arguments.begin() + n);
            i += 2;
            continue;
        }
        filled += message[i];
    }
    return filled;
}

}  // namespace zk
