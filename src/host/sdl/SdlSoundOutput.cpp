// The SDL audio device, fed by the clip mixer from its callback.
#include "host/sdl/SdlSoundOutput.h"

#include <SDL.h>

#include <cstring>

namespace kv {

SdlSoundOutput::SdlSoundOutput() : SdlSoundOutput(Options{}) {}

SdlSoundOutput::SdlSoundOutput(const Options& options) : options_(options), mixer_(options.sampleRate) {
    ReleaseEventType();
    if (Open()) return;
    // No sound device (a server, CI) or an unknown SDL_AUDIODRIVER: the dummy driver keeps the
    // mixer running without output.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Open();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

SdlSoundOutput::~SdlSoundOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The subsystem keeps the driver it started with, so a device opened again after a silence is on
// the same driver (the dummy one too).
bool SdlSoundOutput::Open() {
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInitialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    open_ = audioInitialised_ && OpenDevice();
    if (!open_) return false;
    // A device opened and never played is released like one gone silent.
    idleSinceMs_ = SDL_GetTicks64();
    SDL_AddTimer(kReleaseMs, &SdlSoundOutput::PostRelease, nullptr);
    sampleRate_ = options_.sampleRate;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    return true;
}

bool SdlSoundOutput::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = options_.sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(options_.bufferFrames);
    want.callback = &SdlSoundOutput::Fill;
    want.userdata = this;
    // No format changes allowed: SDL converts to the hardware's format itself, so the mixer works
    // in the clips' own format and rate.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    bufferFrames_ = have.samples;
    return true;
}

uint32_t SdlSoundOutput::ReleaseEventType() {
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

// On SDL's timer thread: it only posts the event, so it may outlive the output.
uint32_t SdlSoundOutput::PostRelease(uint32_t, void*) {
    SDL_Event event{};
    event.type = ReleaseEventType();
    SDL_PushEvent(&event);
    return 0;
}

void SdlSoundOutput::ReleaseIfIdle() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    const bool idle = mixer_.idle() && SDL_GetTicks64() >= idleSinceMs_.load() + kReleaseMs;
    SDL_UnlockAudioDevice(device_);
    if (!idle) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

bool SdlSoundOutput::paused() const { return device_ == 0 || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING; }

// While the device is closed no callback runs, so the observers change without its lock.
void SdlSoundOutput::SetMixObserver(MixObserver observer) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    observer_ = std::move(observer);
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlSoundOutput::SetClipObserver(ClipObserver observer) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    clipObserver_ = std::move(observer);
    mixer_.SetFirstSoundObserver(clipObserver_.firstSample);
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

// Runs on the audio thread with the device locked; pausing from here is safe because SDL's
// device lock is recursive, and a Play waiting for the lock starts the device again.
void SdlSoundOutput::Fill(void* self, uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlSoundOutput*>(self);
    const std::span<int16_t> out(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(int16_t));
    output.mixer_.Mix(out);
    if (output.observer_) output.observer_(out);
    if (!output.mixer_.idle()) return;
    SDL_PauseAudioDevice(output.device_, 1);
    output.idleSinceMs_ = SDL_GetTicks64();
    SDL_AddTimer(kReleaseMs, &SdlSoundOutput::PostRelease, nullptr);
}

void SdlSoundOutput::Play(const AudioClip& clip) {
    if (!open_ || !clip || clip->samples.empty()) return;
    if (device_ == 0 && !OpenDevice()) return;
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
