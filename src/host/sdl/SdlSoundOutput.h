// Real sound on SDL2_mixer: one source on which every clip plays once, mixed over the others.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "host/SoundOutput.h"

struct Mix_Chunk;

namespace kv {

class SdlSoundOutput : public SoundOutput {
public:
    struct Options {
        int sampleRate = 44100;  // the samples' own rate, so that no clip is converted
        // One device buffer (11.6 ms): the longest wait from Play to the clip's start. 256 frames
        // halve that but wake the audio thread twice as often, which doubles the idle CPU.
        int bufferFrames = 512;
        int channels = 32;  // clips that can sound at once; doubled whenever all are busy
    };

    // Opens the audio device in 16-bit mono. Without a usable device it falls back to SDL's
    // dummy driver (everything runs, nothing is heard), and failing that to silence.
    SdlSoundOutput();
    explicit SdlSoundOutput(const Options& options);
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    void Play(const AudioClip& clip) override;

    // Sees every buffer the mixer hands to the device, on the audio thread, right after mixing
    // (for measuring what sounded and when). An empty function removes the observer.
    using MixObserver = std::function<void(std::span<const int16_t> mixed)>;
    void SetMixObserver(MixObserver observer);

    // Hears of every clip played (on the calling thread) and of the moment its first non-silent
    // sample is mixed (on the audio thread), for measuring press-to-sound latency. Set it before
    // the first Play.
    struct ClipObserver {
        std::function<void(const SoundClip& clip)> played;
        std::function<void(const SoundClip& clip)> firstSample;
    };
    void SetClipObserver(ClipObserver observer) { clipObserver_ = std::move(observer); }

    bool isOpen() const { return open_; }
    // The audio driver in use ("pulseaudio", "alsa", "disk", "dummy"...), empty when silent.
    const std::string& driver() const { return driver_; }
    int bufferFrames() const { return bufferFrames_; }
    int sampleRate() const { return sampleRate_; }
    int channelCount() const;

private:
    struct Held {
        AudioClip clip;                        // kept alive: the mixer reads straight from its samples
        std::unique_ptr<int16_t[]> converted;  // the clip at the device rate, when its rate differs
        Mix_Chunk* chunk = nullptr;
    };

    // What a channel's effect needs to tell the first sound of the clip it plays.
    struct Watch {
        const SdlSoundOutput* output;
        const SoundClip* clip;
        bool heard = false;
    };

    static void PostMix(void* self, uint8_t* stream, int bytes);
    static void WatchChannel(int channel, void* stream, int bytes, void* watch);
    static void EndWatch(int channel, void* watch);
    // A channel with nothing playing, adding channels when all are busy.
    int FreeChannel();
    bool Open(const Options& options);
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    bool open_ = false;
    bool audioInitialised_ = false;
    std::string driver_;
    int sampleRate_ = 0;
    int bufferFrames_ = 0;
    std::unordered_map<const SoundClip*, Held> chunks_;
    MixObserver observer_;
    ClipObserver clipObserver_;
};

}  // namespace kv
