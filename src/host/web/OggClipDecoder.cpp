// stb_vorbis's whole-file decoder, from Debian's libstb-dev.
#include "host/web/OggClipDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <cstdlib>
#include <memory>

namespace kv {

// Decodes the whole file in one call to interleaved 16-bit samples, then copies the first channel
// into a new clip.
AudioClip DecodeOggClip(const std::string& path, std::span<const uint8_t> bytes) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    // Takes ownership before the checks, so the early return frees the malloc'd buffer too.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames <= 0 || channels < 1 || rate <= 0) return nullptr;
    auto clip = std::make_shared<SoundClip>();
    clip->path = path;
    clip->sampleRate = rate;
    clip->samples.resize(static_cast<std::size_t>(frames));
    // One frame holds a sample per channel: in stereo, frame 3 starts at index 6.
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = decoded[i * static_cast<std::size_t>(channels)];
    return clip;
}

}  // namespace kv
