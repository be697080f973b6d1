// Latency trace lines on stderr, timed on SDL's own clock so that they compare with event times.
#include "host/sdl/LatencyTrace.h"

#include <cstdio>

#include "host/SoundClip.h"

namespace kv {

namespace {
const char* PressKind(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            return event.button.which == SDL_TOUCH_MOUSEID ? nullptr : "mouse-down";
        case SDL_KEYDOWN:
            return event.key.repeat ? nullptr : "key-down";
        case SDL_FINGERDOWN:
            return "finger-down";
        default:
            return nullptr;
    }
}
}  // namespace

LatencyTrace::LatencyTrace(bool enabled) : enabled_(enabled) {
    if (!enabled_) return;
    countsPerMs_ = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    // Both clocks count from the same source; the counter is read just as the tick turns over,
    // which ties the two together to within a few microseconds.
    const Uint64 tick = SDL_GetTicks64();
    Uint64 now = tick;
    Uint64 counter = 0;
    while (now == tick) {
        counter = SDL_GetPerformanceCounter();
        now = SDL_GetTicks64();
    }
    counterAtTickZero_ = static_cast<double>(counter) - static_cast<double>(now) * countsPerMs_;
}

double LatencyTrace::NowMs() const {
    return (static_cast<double>(SDL_GetPerformanceCounter()) - counterAtTickZero_) / countsPerMs_;
}

void LatencyTrace::Audio(const std::string& driver, int sampleRate, int bufferFrames) const {
    if (enabled_) std::fprintf(stderr, "keyvora-latency audio %s %d %d\n", driver.c_str(), sampleRate, bufferFrames);
}

void LatencyTrace::Input(const SDL_Event& event) const {
    if (!enabled_) return;
    if (const char* kind = PressKind(event))
        std::fprintf(stderr, "keyvora-latency input %s %u\n", kind, event.common.timestamp);
}

void LatencyTrace::InputFrame(double clock) const {
    if (enabled_) std::fprintf(stderr, "keyvora-latency input-frame %.6f\n", clock);
}

void LatencyTrace::Played(const SoundClip& clip, double clock) const {
    if (enabled_) std::fprintf(stderr, "keyvora-latency play %s %.6f\n", clip.path.c_str(), clock);
}

void LatencyTrace::FirstSample(const SoundClip& clip) const {
    if (enabled_) std::fprintf(stderr, "keyvora-latency first-sample %s %.3f\n", clip.path.c_str(), NowMs());
}

}  // namespace kv
