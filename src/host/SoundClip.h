// A decoded sound clip and the shared handle by which the app passes clips around.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

struct SoundClip {
    // Resource path without extension, as "Audio/Notes/Piano/C4", or the name a clip was given.
    std::string path;
    int sampleRate = 44100;
    // 16-bit mono PCM. Empty where the platform does not decode (the headless host).
    std::vector<int16_t> samples;

    // The resource name: the last part of the path.
    std::string Name() const;
    double DurationSeconds() const;
};

using AudioClip = std::shared_ptr<const SoundClip>;

}  // namespace kv
