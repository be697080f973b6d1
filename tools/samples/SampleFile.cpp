// FLAC output through libsndfile.
#include "samples/FlacFile.h"

#include <sndfile.h>

#include <stdexcept>

namespace keyvora::samples {

void WriteFlac(const std::filesystem::path& path, const std::vector<short>& pcm, int sampleRate) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    // libsndfile's 0..1 maps onto FLAC's levels 0..8; level 5 is within a few per cent of the
    // smallest files and encodes several times faster. Decoding speed does not depend on it.
    double level = 0.625;
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
    const auto frames = static_cast<sf_count_t>(pcm.size());
    const bool complete = sf_writef_short(file, pcm.data(), frames) == frames;
    sf_close(file);
    if (!complete) throw std::runtime_error("short write to " + path.string());
}

}  // namespace keyvora::samples
