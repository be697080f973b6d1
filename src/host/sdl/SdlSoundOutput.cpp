// SDL2_mixer device, channels and chunks made straight from the clips' decoded samples.
#include "host/sdl/SdlSoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace kv {

SdlSoundOutput::SdlSoundOutput() : SdlSoundOutput(Options{}) {}

SdlSoundOutput::SdlSoundOutput(const Options& options) {
    if (Open(options)) return;
    // No sound device (a server, CI) or an unknown SDL_AUDIODRIVER: the dummy driver keeps the
    // mixer running without output.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Open(options);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

SdlSoundOutput::~SdlSoundOutput() {
    if (open_) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [clip, held] : chunks_) Mix_FreeChunk(held.chunk);
        Mix_CloseAudio();
    }
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundOutput::Open(const Options& options) {
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInitialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioInitialised_) return false;
    // No format changes allowed: SDL converts to the hardware's format itself, so the mixer's
    // format stays the clips' own and a chunk is the clip's samples as they are.
    if (Mix_OpenAudioDevice(options.sampleRate, AUDIO_S16SYS, 1, options.bufferFrames, nullptr, 0) != 0) return false;
    open_ = true;
    sampleRate_ = options.sampleRate;
    bufferFrames_ = options.bufferFrames;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    Mix_AllocateChannels(options.channels);
    return true;
}

void SdlSoundOutput::SetMixObserver(MixObserver observer) {
    if (!open_) return;
    // Unhooking takes the mixer's lock, so no buffer is being observed while the observer changes.
    Mix_SetPostMix(nullptr, nullptr);
    observer_ = std::move(observer);
    if (observer_) Mix_SetPostMix(&SdlSoundOutput::PostMix, this);
}

void SdlSoundOutput::PostMix(void* self, uint8_t* stream, int bytes) {
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    static_cast<SdlSoundOutput*>(self)->observer_({samples, static_cast<std::size_t>(bytes) / sizeof(int16_t)});
}

int SdlSoundOutput::channelCount() const { return open_ ? Mix_AllocateChannels(-1) : 0; }

void SdlSoundOutput::Play(const AudioClip& clip) {
    if (!open_ || !clip || clip->samples.empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    if (clipObserver_.played) clipObserver_.played(*clip);
    const int channel = FreeChannel();
    // The watch goes on before the clip starts, so that it sees the clip's first buffer.
    if (clipObserver_.firstSample) {
        auto* watch = new Watch{this, clip.get()};
        if (!Mix_RegisterEffect(channel, &SdlSoundOutput::WatchChannel, &SdlSoundOutput::EndWatch, watch)) delete watch;
    }
    Mix_PlayChannel(channel, chunk, 0);
}

int SdlSoundOutput::FreeChannel() {
    const int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel)
        if (!Mix_Playing(channel)) return channel;
    // Every channel is busy: add channels rather than cut a clip that still sounds.
    Mix_AllocateChannels(count * 2);
    return count;
}

void SdlSoundOutput::WatchChannel(int, void* stream, int bytes, void* watch) {
    auto& w = *static_cast<Watch*>(watch);
    if (w.heard) return;
    const auto* samples = static_cast<const int16_t*>(stream);
    for (int i = 0; i < bytes / static_cast<int>(sizeof(int16_t)) && !w.heard; ++i) w.heard = samples[i] != 0;
    if (w.heard) w.output->clipObserver_.firstSample(*w.clip);
}

// The mixer ends a channel's effects when its clip ends or is halted.
void SdlSoundOutput::EndWatch(int, void* watch) { delete static_cast<Watch*>(watch); }

Mix_Chunk* SdlSoundOutput::ChunkFor(const AudioClip& clip) {
    if (const auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Held held{clip, nullptr, nullptr};
    const auto* data = reinterpret_cast<const Uint8*>(clip->samples.data());
    auto bytes = static_cast<Uint32>(clip->samples.size() * sizeof(int16_t));
    if (clip->sampleRate != sampleRate_) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, AUDIO_S16SYS, 1, sampleRate_) < 0)
            return nullptr;
        cvt.len = static_cast<int>(bytes);
        const auto capacity = static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult);
        held.converted = std::make_unique<int16_t[]>(capacity / sizeof(int16_t) + 1);
        cvt.buf = reinterpret_cast<Uint8*>(held.converted.get());
        std::memcpy(cvt.buf, data, bytes);
        if (SDL_ConvertAudio(&cvt) < 0) return nullptr;
        data = cvt.buf;
        bytes = static_cast<Uint32>(cvt.len_cvt);
    }
    // The chunk points into the clip's (or the converted) samples; freeing it leaves them alone.
    held.chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(data), bytes);
    if (!held.chunk) return nullptr;
    return chunks_.emplace(clip.get(), std::move(held)).first->second.chunk;
}

}  // namespace kv
