#include "tui/backend/wait_deadline.h"

namespace zk::backend {

WaitDeadline::Clock::time_point WaitDeadline::next(Clock::time_point now, int milliseconds) {
    Clock::time_point start = now;
    if (last_ && now >= *last_ - ChainSlack && now <= *last_ + ChainSlack) start = *last_;
    Clock::time_point deadline = start + std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds);
    last_ = deadline;
    return deadline;
}

}  // namespace zk::backend
