// Sums clips that each play once from their start, with a limiter that keeps the sum in 16 bits.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "host/SoundClip.h"

namespace kv {

class ClipMixer {
public:
    // How fast the limiter's gain comes back to 1 after a peak (time to fall by 1/e).
    static constexpr double kReleaseSeconds = 0.1;

    explicit ClipMixer(int sampleRate);

    // Adds the clip over whatever sounds; nothing already playing is cut. `samples` are the
    // clip's own at the mixer's rate, kept alive by the caller until the clip ends (the clip's own
    // samples, or a converted copy).
    void Start(AudioClip clip, std::span<const int16_t> samples);
    // Writes the next `out.size()` samples of the sum; clips that reach their end are dropped.
    void Mix(std::span<int16_t> out);
    // No clip is left to sound.
    bool idle() const { return voices_.empty(); }
    std::size_t playing() const { return voices_.size(); }

    // Hears of the moment a clip's first non-silent sample is mixed (on the mixing thread).
    void SetFirstSoundObserver(std::function<void(const SoundClip&)> observer) { firstSound_ = std::move(observer); }

private:
    struct Voice {
        AudioClip clip;
        std::span<const int16_t> samples;
        std::size_t position = 0;
        bool heard = false;
    };

    void AddVoice(Voice& voice, std::span<float> sum);
    void Limit(std::span<const float> sum, std::span<int16_t> out);

    std::vector<Voice> voices_;
    std::vector<float> sum_;
    float release_;
    float envelope_ = 0;
    std::function<void(const SoundClip&)> firstSound_;
};

}  // namespace kv
