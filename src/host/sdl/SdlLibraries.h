// Starts and stops SDL and the SDL2_ttf and SDL2_image libraries for the span of a scope.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

class SdlLibraries {
public:
    // `sdlSubsystems`: SDL_INIT_* flags (0 for off-screen drawing, which needs no video driver).
    explicit SdlLibraries(uint32_t sdlSubsystems);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return ok_; }
    // What failed, when ok() is false.
    const std::string& error() const { return error_; }

private:
    uint32_t subsystems_;
    bool sdl_ = false;
    bool ttf_ = false;
    bool ok_ = false;
    std::string error_;
};

}  // namespace kv
