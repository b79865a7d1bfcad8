#pragma once
// The outcome of checking an entered or stored value: whether it is
// acceptable, and how many error beeps a screen sounds for it. The checks
// know no console; the screens do the sounding.

namespace zk {

struct ValueCheck {
    bool valid = true;
    int beeps = 0;

    bool operator==(const ValueCheck&) const = default;
};

}  // namespace zk
