// Real sound on an SDL audio device: one source on which every clip plays once, mixed over the
// others by our own mixer. The device is paused while nothing plays, and closed after a second of
// silence (SDL's audio thread writes silence to a paused device), to be opened again by the next
// Play.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/ClipMixer.h"
#include "host/SoundOutput.h"

namespace kv {

class SdlSoundOutput : public SoundOutput {
public:
    struct Options {
        int sampleRate = 44100;  // the samples' own rate, so that no clip is converted
        // One device buffer (11.6 ms): the longest wait from Play to the clip's start. 256 frames
        // halve that but wake the audio thread twice as often while a clip sounds.
        int bufferFrames = 512;
    };

    // Opens the audio device in 16-bit mono. Without a usable device it falls back to SDL's
    // dummy driver (everything runs, nothing is heard), and failing that to silence.
    SdlSoundOutput();
    explicit SdlSoundOutput(const Options& options);
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    void Play(const AudioClip& clip) override;

    // After kReleaseMs of silence the output posts an SDL event of this type; the thread that
    // reads the events then calls ReleaseIfIdle.
    static constexpr uint32_t kReleaseMs = 1000;
    static uint32_t ReleaseEventType();
    // Closes the device if nothing has played for kReleaseMs; the next Play opens it again.
    void ReleaseIfIdle();

    // Sees every buffer handed to the device while a clip sounds, on the audio thread, right
    // after mixing (for measuring what sounded and when). An empty function removes the observer.
    using MixObserver = std::function<void(std::span<const int16_t> mixed)>;
    void SetMixObserver(MixObserver observer);

    // Hears of every clip played (on the calling thread) and of the moment its first non-silent
    // sample is mixed (on the audio thread), for measuring press-to-sound latency. Set it before
    // the first Play.
    struct ClipObserver {
        std::function<void(const SoundClip& clip)> played;
        std::function<void(const SoundClip& clip)> firstSample;
    };
    void SetClipObserver(ClipObserver observer);

    // Sound can be played (on a real or the dummy driver).
    bool isOpen() const { return open_; }
    // The device is paused or closed: no clip sounds, and no buffer is mixed.
    bool paused() const;
    // The device is closed after a silence.
    bool released() const { return open_ && device_ == 0; }
    // The audio driver in use ("pulseaudio", "alsa", "disk", "dummy"...), empty when silent.
    const std::string& driver() const { return driver_; }
    int bufferFrames() const { return bufferFrames_; }
    int sampleRate() const { return sampleRate_; }

private:
    static void Fill(void* self, uint8_t* stream, int bytes);
    static uint32_t PostRelease(uint32_t interval, void* unused);
    bool Open();
    bool OpenDevice();
    // The clip's samples at the device's rate: its own, or a copy converted once and kept with the
    // clip, so that its address is never reused for another clip.
    std::span<const int16_t> SamplesFor(const AudioClip& clip);

    Options options_;
    bool audioInitialised_ = false;
    bool open_ = false;
    uint32_t device_ = 0;
    std::atomic<uint64_t> idleSinceMs_{0};
    std::string driver_;
    int sampleRate_ = 0;
    int bufferFrames_ = 0;
    ClipMixer mixer_{44100};
    std::unordered_map<const SoundClip*, std::pair<AudioClip, std::vector<int16_t>>> converted_;
    MixObserver observer_;
    ClipObserver clipObserver_;
};

}  // namespace kv
