// The timed value change: one step per frame, progress by frame time, exact end value.
#include "host/runtime/Tween.h"

#include "host/runtime/Clock.h"

namespace kv {

namespace {
float Lerp(float from, float to, float t) { return from + (to - from) * (t < 0 ? 0 : t > 1 ? 1 : t); }
}  // namespace

Routine ChangeValueOverTime(float from, float to, float duration, std::function<void(float)> apply) {
    float t = 0;
    while (duration > 0) {
        t += Clock::deltaTime() / duration;
        if (t >= 1) break;
        apply(Lerp(from, to, t));
        co_await NextFrame{};
    }
    apply(to);
}

Routine ChangeColorOverTime(Color from, Color to, float duration, std::function<void(Color)> apply) {
    float t = 0;
    while (duration > 0) {
        t += Clock::deltaTime() / duration;
        if (t >= 1) break;
        apply(Color::Lerp(from, to, t));
        co_await NextFrame{};
    }
    apply(to);
}

}  // namespace kv
