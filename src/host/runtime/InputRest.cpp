// The rest of input after a change of screen.
#include "host/runtime/InputRest.h"

#include <algorithm>
#include <limits>

namespace kv {

void InputRest::Begin(double now, double seconds) {
    // A rest begun during a rest keeps the later start, so a release already noted still counts.
    quietSince_ = resting_ ? std::max(quietSince_, now) : now;
    seconds_ = seconds;
    resting_ = true;
}

bool InputRest::Admits(double time, bool pointerDown) {
    if (!resting_) return true;
    // After Begin(10, 0.3) and Released(10.25), a press at 10.5 is refused and one at 10.6 is
    // taken.
    if (pointerDown || time < EndsAt()) return false;
    resting_ = false;
    return true;
}

void InputRest::Released(double time) {
    if (resting_) quietSince_ = std::max(quietSince_, time);
}

double InputRest::EndsAt() const {
    return resting_ ? quietSince_ + seconds_ : -std::numeric_limits<double>::infinity();
}

}  // namespace kv
