#include "values/clock_times.h"

namespace zk {

void errorBeep(Console& console) {
    console.toneOn(300);
    console.wait(300);
    console.toneOff();
    console.toneOn(200);
    console.wait(300);
    console.toneOff();
    console.toneOn(300);
    console.wait(300);
    console.toneOff();
}

}  // namespace zk
