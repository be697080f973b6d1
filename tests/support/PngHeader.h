// Reads the header of a PNG file, for tests that check what was written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PngHeader {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
};

// The IHDR fields of a PNG file, or zeros when it is not one.
inline PngHeader ReadPngHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 33 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
        return {};
    auto be = [&](size_t i) {
        return (uint32_t{bytes[i]} << 24) | (uint32_t{bytes[i + 1]} << 16) | (uint32_t{bytes[i + 2]} << 8) |
               bytes[i + 3];
    };
    return {be(16), be(20), bytes[24], bytes[25]};
}
