// A minimal PNG encoder: 8-bit RGB, no filtering, zlib stream of stored blocks.
#include "host/headless/PngFile.h"

#include "host/storage/FileSystem.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kv {

namespace {

using Bytes = std::vector<uint8_t>;

// The table is built on the first call and kept. Inverting before and after lets a caller pass an
// earlier result as `crc` to continue over more data. For the four bytes "IEND" alone the result
// is 0xAE426082.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Reducing at every byte keeps both sums within 32 bits. A single zero byte leaves a = 1
        // and b = 1, giving 0x00010001.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(Bytes& out, std::string_view type, const Bytes& data) {
    // The length counts the data alone, while the checksum covers type and data, which is why the
    // two are joined first. For IHDR the length is 13 and the checksum runs over 17 bytes.
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, Crc32(typed.data(), typed.size()));
}

// The zlib stream of the raw scanlines, as deflate blocks that are stored, not compressed.
Bytes StoredZlib(const Bytes& raw) {
    // A stored block gives its length in 16 bits, so longer data is split: 70000 bytes become
    // blocks of 65535 and 4465.
    constexpr size_t kMaxBlock = 65535;
    Bytes out{0x78, 0x01};
    size_t offset = 0;
    // The body runs at least once, so even empty data gets the final block a deflate stream needs.
    do {
        const size_t length = std::min(kMaxBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        // The length goes out low byte first, followed by its complement: 4465 (0x1171) becomes 71
        // 11 8E EE.
        out.push_back(static_cast<uint8_t>(length & 0xFF));
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.push_back(static_cast<uint8_t>(~length & 0xFF));
        out.push_back(static_cast<uint8_t>((~length >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

bool WritePngFile(const Picture& picture, const std::filesystem::path& path) {
    const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
    // The signs are checked before the size, because a negative width would turn into a huge
    // rowBytes. A mismatched buffer is refused before anything is written.
    if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != rowBytes * picture.height) return false;

    Bytes raw;
    raw.reserve((rowBytes + 1) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // This byte makes each row one longer than its pixels: a 2 by 2 picture gives 2 * (1 + 6)
        // = 14 raw bytes.
        raw.push_back(0);  // filter type None
        const auto row = picture.rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }

    Bytes header;
    PutBigEndian(header, static_cast<uint32_t>(picture.width));
    PutBigEndian(header, static_cast<uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});

    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    // A result that tests true counts as failure, hence the negation. The file is readable and
    // writable by its owner alone.
    return !ReplaceFileWhole(path, bytes, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace kv
