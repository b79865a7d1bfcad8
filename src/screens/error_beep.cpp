#include "screens/error_beep.h"

#include "values/clock_times.h"
#include "values/number_texts.h"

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

namespace {

bool soundCheck(Console& console, const ValueCheck& check) {
    for (int i = 0; i < check.beeps; ++i) errorBeep(console);
    return check.valid;
}

}  // namespace

bool isValidTime(Console& console, std::string_view text) { return soundCheck(console, checkTime(text)); }

bool isValidNumber(Console& console, std::string_view text) { return soundCheck(console, checkNumber(text)); }

}  // namespace zk
