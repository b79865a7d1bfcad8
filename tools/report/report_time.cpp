#include "report/report_time.h"

#include <cstdlib>
#include <limits>

namespace zk::report {

std::time_t reportTime() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch != nullptr && *epoch != '\0') {
        long long seconds = 0;
        bool whole = true;
        for (const char* c = epoch; *c != '\0'; ++c) {
            if (*c < '0' || *c > '9' || seconds > (std::numeric_limits<long long>::max() - 9) / 10) {
                whole = false;
                break;
            }
            seconds = seconds * 10 + (*c - '0');
        }
        if (whole && seconds <= static_cast<long long>(std::numeric_limits<std::time_t>::max())) {
            return static_cast<std::time_t>(seconds);
        }
    }
    return std::time(nullptr);
}

std::string reportTimeText(std::time_t moment) {
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &moment) != 0) return {};
#else
    if (localtime_r(&moment, &local) == nullptr) return {};
#endif
    char text[64];
    if (std::strftime(text, sizeof text, "%Y. %m. %d. %H:%M:%S", &local) == 0) return {};
    return text;
}

}  // namespace zk::report
