// Reads the frame just drawn from an SDL_Renderer into a 24-bit RGB picture, and writes PNGs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include <SDL.h>

#include "host/ScreenCapture.h"

namespace kv {

class SdlScreenCapture : public ScreenCapture {
public:
    // `ensureDrawn` is called before reading, so a frame the host skipped drawing (nothing had
    // changed) is drawn into the target first.
    explicit SdlScreenCapture(SDL_Renderer* renderer, std::function<void()> ensureDrawn = {});

    // The renderer's whole output at its pixel size (the window's drawable size).
    Picture CaptureScreen() override;
    // Writes the PNG beside the file and renames it over, so a failed write keeps the old file.
    bool WritePng(const Picture& picture, const std::string& path) override;

    // 8-bit RGB PNG bytes of the picture; empty when it cannot be encoded.
    static std::vector<uint8_t> EncodePng(const Picture& picture);
    static bool SavePng(const Picture& picture, const std::filesystem::path& path);
    // Reads the renderer's whole output as 24-bit RGB; empty on failure.
    static Picture ReadPixels(SDL_Renderer* renderer);

private:
    SDL_Renderer* renderer_;
    std::function<void()> ensureDrawn_;
};

}  // namespace kv
