// Capturing the frame just drawn, and writing pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// A 24-bit RGB picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // The last frame drawn, at the window's pixel size.
    virtual Picture CaptureScreen() = 0;
    // Encodes the picture as PNG into the file; false if it could not be written.
    virtual bool WritePng(const Picture& picture, const std::string& path) = 0;
};

}  // namespace kv
