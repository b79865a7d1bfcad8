#include "tui/wincon/control_events.h"

namespace zk::wincon {

int exitCodeOfControlEvent(std::uint32_t controlEvent) {
    switch (controlEvent) {
        case event::CtrlC:
        case event::CtrlBreak: return InterruptExitCode;
        case event::Close: return HangUpExitCode;
        default: return TerminateExitCode;  // logoff, shutdown and any later kind
    }
}

}  // namespace zk::wincon
