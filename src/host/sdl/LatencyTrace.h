// The instants the latency benchmarks need, one stderr line each, all on SDL's tick clock in ms.
#pragma once

#include <string>

#include <SDL.h>

namespace kv {

struct SoundClip;

// Lines, each "keyvora-latency WHAT ...":
//   audio DRIVER RATE FRAMES   the audio device: its driver, sample rate and buffer in frames
//   input KIND MS              a press (mouse-down, key-down, finger-down) at its SDL event time
//   input-frame CLOCK          the frame clock (s) of the first frame that takes queued input
//   play PATH CLOCK            a clip handed to the sound output, with its frame's clock (s)
//   first-sample PATH MS       the clip's first non-silent sample reaching the audio callback
// MS are on SDL's event clock (SDL_GetTicks): whole for events, as SDL stamps them, and to the
// microsecond for samples.
class LatencyTrace {
public:
    explicit LatencyTrace(bool enabled);

    bool enabled() const { return enabled_; }
    void Audio(const std::string& driver, int sampleRate, int bufferFrames) const;
    void Input(const SDL_Event& event) const;
    void InputFrame(double clock) const;
    void Played(const SoundClip& clip, double clock) const;
    // Safe on the audio thread.
    void FirstSample(const SoundClip& clip) const;

private:
    double NowMs() const;

    bool enabled_ = false;
    // The performance counter's value at SDL tick 0, and its ticks per millisecond.
    double counterAtTickZero_ = 0;
    double countsPerMs_ = 1;
};

}  // namespace kv
