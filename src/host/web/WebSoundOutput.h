// Sound in the browser straight through Web Audio: an AudioWorklet on the audio thread mixes the
// clips with the desktop mixer's limiter, so no clip waits for the page's main thread. The audio
// context is suspended while the page is hidden.
#pragma once

#include <functional>
#include <unordered_map>

#include "host/SoundOutput.h"

namespace kv {

class WebSoundOutput : public SoundOutput {
public:
    WebSoundOutput();
    WebSoundOutput(const WebSoundOutput&) = delete;
    WebSoundOutput& operator=(const WebSoundOutput&) = delete;

    // Each clip's samples go to the audio thread once, on its first Play, and stay there.
    void Play(const AudioClip& clip) override;

    // Hears of every clip played, on the page's thread.
    void SetPlayedObserver(std::function<void(const SoundClip& clip)> observer) { played_ = std::move(observer); }

private:
    // The clips handed over, kept so that an address is never taken for another clip's.
    std::unordered_map<const SoundClip*, std::pair<AudioClip, int>> sent_;
    std::function<void(const SoundClip& clip)> played_;
};

}  // namespace kv
