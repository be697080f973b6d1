// Ogg Vorbis through libsndfile, its output made reproducible.
#include "samples/SampleFile.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace keyvora::samples {

namespace {

// Vorbis quality (0 to 1). Every sample test holds at this quality with room to spare, and the
// 384 notes stay within 8 MB.
constexpr double kQuality = 0.4;

// Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, no final XOR.
uint32_t OggCrc(const std::string& bytes, std::size_t from, std::size_t count) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (std::size_t i = from; i < from + count; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<unsigned char>(bytes[i])) & 0xFF];
    return crc;
}

void PutLittleEndian(std::string& bytes, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// libsndfile gives each stream a serial number drawn from the clock; one fixed serial makes two
// renders of a note byte-identical. Every page's checksum is computed again over the new serial.
void FixSerialNumber(const std::filesystem::path& path) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    constexpr std::size_t kHeader = 27;
    for (std::size_t page = 0; page + kHeader <= bytes.size();) {
        if (bytes.compare(page, 4, "OggS") != 0) throw std::runtime_error("not an Ogg page in " + path.string());
        const auto segments = static_cast<unsigned char>(bytes[page + 26]);
        std::size_t size = kHeader + segments;
        if (page + size > bytes.size()) throw std::runtime_error("cut Ogg page in " + path.string());
        for (std::size_t s = 0; s < segments; ++s) size += static_cast<unsigned char>(bytes[page + kHeader + s]);
        if (page + size > bytes.size()) throw std::runtime_error("cut Ogg page in " + path.string());
        PutLittleEndian(bytes, page + 14, 1);
        PutLittleEndian(bytes, page + 22, 0);
        PutLittleEndian(bytes, page + 22, OggCrc(bytes, page, size));
        page += size;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteSample(const std::filesystem::path& path, const std::vector<short>& pcm, int sampleRate) {
    const bool flac = path.extension() == ".flac";
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = flac ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16 : SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    // For FLAC, libsndfile's 0..1 maps onto its levels 0..8: level 5 is within a few per cent of the
    // smallest files and encodes several times faster.
    double setting = flac ? 0.625 : kQuality;
    sf_command(file, flac ? SFC_SET_COMPRESSION_LEVEL : SFC_SET_VBR_ENCODING_QUALITY, &setting, sizeof(setting));
    const auto frames = static_cast<sf_count_t>(pcm.size());
    const bool complete = sf_writef_short(file, pcm.data(), frames) == frames;
    sf_close(file);
    if (!complete) throw std::runtime_error("short write to " + path.string());
    if (!flac) FixSerialNumber(path);
    // A file of the note's other format would be found before this one.
    std::filesystem::path other = path;
    std::filesystem::remove(other.replace_extension(flac ? ".ogg" : ".flac"));
}

std::vector<float> ReadSample(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) throw std::runtime_error("cannot read " + path.string() + ": " + sf_strerror(nullptr));
    std::vector<float> frames(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    std::vector<float> mono(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)));
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = frames[i * static_cast<std::size_t>(info.channels)];
    return mono;
}

}  // namespace keyvora::samples
