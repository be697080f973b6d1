// The SDL audio device, fed by the clip mixer from its callback.
#include "host/sdl/SdlSoundOutput.h"

#include <SDL.h>

#include <cstring>

namespace kv {

SdlSoundOutput::SdlSoundOutput() : SdlSoundOutput(Options{}) {}

SdlSoundOutput::SdlSoundOutput(const Options& options) : mixer_(options.sampleRate) {
    if (Open(options)) return;
    // No sound device (a server, CI) or an unknown SDL_AUDIODRIVER: the dummy driver keeps the
    // mixer running without output.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Open(options);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

SdlSoundOutput::~SdlSoundOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundOutput::Open(const Options& options) {
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInitialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioInitialised_) return false;
    SDL_AudioSpec want{};
    want.freq = options.sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = &SdlSoundOutput::Fill;
    want.userdata = this;
    // No format changes allowed: SDL converts to the hardware's format itself, so the mixer works
    // in the clips' own format and rate.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    sampleRate_ = options.sampleRate;
    bufferFrames_ = have.samples;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    return true;
}

bool SdlSoundOutput::paused() const { return device_ == 0 || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING; }

void SdlSoundOutput::SetMixObserver(MixObserver observer) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    observer_ = std::move(observer);
    SDL_UnlockAudioDevice(device_);
}

void SdlSoundOutput::SetClipObserver(ClipObserver observer) {
    clipObserver_ = std::move(observer);
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetFirstSoundObserver(clipObserver_.firstSample);
    SDL_UnlockAudioDevice(device_);
}

// Runs on the audio thread with the device locked; pausing from here is safe because SDL's
// device lock is recursive, and a Play waiting for the lock starts the device again.
void SdlSoundOutput::Fill(void* self, uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlSoundOutput*>(self);
    const std::span<int16_t> out(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(int16_t));
    output.mixer_.Mix(out);
    if (output.observer_) output.observer_(out);
    if (output.mixer_.idle()) SDL_PauseAudioDevice(output.device_, 1);
}

void SdlSoundOutput::Play(const AudioClip& clip) {
    if (device_ == 0 || !clip || clip->samples.empty()) return;
    const std::span<const int16_t> samples = SamplesFor(clip);
    if (samples.empty()) return;
    if (clipObserver_.played) clipObserver_.played(*clip);
    SDL_LockAudioDevice(device_);
    mixer_.Start(clip, samples);
    SDL_PauseAudioDevice(device_, 0);
    SDL_UnlockAudioDevice(device_);
}

std::span<const int16_t> SdlSoundOutput::SamplesFor(const AudioClip& held) {
    const SoundClip& clip = *held;
    if (clip.sampleRate == sampleRate_) return clip.samples;
    if (const auto it = converted_.find(&clip); it != converted_.end()) return it->second.second;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, AUDIO_S16SYS, 1, sampleRate_) < 0) return {};
    cvt.len = static_cast<int>(clip.samples.size() * sizeof(int16_t));
    std::vector<int16_t> buffer(
        static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult) / sizeof(int16_t) + 1);
    cvt.buf = reinterpret_cast<Uint8*>(buffer.data());
    std::memcpy(cvt.buf, clip.samples.data(), static_cast<std::size_t>(cvt.len));
    if (SDL_ConvertAudio(&cvt) < 0) return {};
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(int16_t));
    return converted_.emplace(&clip, std::make_pair(held, std::move(buffer))).first->second.second;
}

}  // namespace kv
