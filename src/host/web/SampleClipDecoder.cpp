// stb_vorbis's whole-file decoder, from Debian's libstb-dev, and dr_flac's, from the SDL2_mixer
// sources the web libraries are built from.
#include "host/web/SampleClipDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#include <dr_libs/dr_flac.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kv {

namespace {

// Chooses a decoder by the file's first bytes and turns its interleaved output into a mono clip.
// Both decoders end in ClipOf, which copies the samples, so each can free its library's buffer on
// return.
AudioClip ClipOf(const std::string& path, const short* interleaved, std::size_t frames, unsigned channels,
                 unsigned rate) {
    // DecodeFlac relies on this check for its failures: dr_flac then returns a null pointer.
    if (!interleaved || frames == 0 || channels < 1 || rate == 0) return nullptr;
    auto clip = std::make_shared<SoundClip>();
    clip->path = path;
    clip->sampleRate = static_cast<int>(rate);
    clip->samples.resize(frames);
    // Steps over whole frames to take the first channel: with two channels, indexes 0, 2, 4.
    for (std::size_t i = 0; i < frames; ++i) clip->samples[i] = interleaved[i * channels];
    return clip;
}

AudioClip DecodeVorbis(const std::string& path, std::span<const uint8_t> bytes) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    // Checked while still signed: a negative frame count cast to size_t would become a huge
    // length.
    if (frames <= 0 || channels < 1 || rate <= 0) return nullptr;
    return ClipOf(path, decoded, static_cast<std::size_t>(frames), static_cast<unsigned>(channels),
                  static_cast<unsigned>(rate));
}

AudioClip DecodeFlac(const std::string& path, std::span<const uint8_t> bytes) {
    unsigned channels = 0, rate = 0;
    drflac_uint64 frames = 0;
    drflac_int16* decoded =
        drflac_open_memory_and_read_pcm_frames_s16(bytes.data(), bytes.size(), &channels, &rate, &frames, nullptr);
    // Memory from dr_flac goes back through drflac_free; the null argument selects its default
    // allocator, as in the call above.
    const std::unique_ptr<drflac_int16, void (*)(drflac_int16*)> owned(
        decoded, [](drflac_int16* p) { drflac_free(p, nullptr); });
    return ClipOf(path, decoded, static_cast<std::size_t>(frames), channels, rate);
}

}  // namespace

AudioClip DecodeSampleClip(const std::string& path, std::span<const uint8_t> bytes) {
    constexpr uint8_t kFlacMagic[] = {'f', 'L', 'a', 'C'};
    // The size test comes first because std::equal reads four bytes of the input unchecked.
    if (bytes.size() >= 4 && std::equal(std::begin(kFlacMagic), std::end(kFlacMagic), bytes.begin()))
        return DecodeFlac(path, bytes);
    // Anything without the FLAC marker comes here, so unknown data is turned down by the Vorbis
    // decoder.
    return DecodeVorbis(path, bytes);
}

}  // namespace kv
