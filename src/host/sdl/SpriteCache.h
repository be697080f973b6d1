// Textures of the assets' pictures (SVG rasterised, PNG resampled) at the exact pixel size they
// are drawn at, plus the generated disc that gives rounded corners their smooth edge.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>

#include "host/sdl/SdlDeleter.h"

namespace kv {

class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;  // null when the picture is missing or unreadable
        int width = 0;                   // pixel size of the texture
        int height = 0;
    };

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture at `path` (below the assets root) fitted into the pixel box: keeping its aspect
    // (the texture is then smaller along one side) or stretched to fill it.
    Sprite Get(const std::string& path, int pixelWidth, int pixelHeight, bool preserveAspect);
    // A white disc of the diameter in pixels with an anti-aliased rim.
    SDL_Texture* Disc(int diameter);

    // Forgets textures not used during the last few drawn frames.
    void EndFrame();

    // Loads a picture into a 32-bit surface of the box (see Get); null when it cannot be read.
    static OwnedSurface LoadSurface(const std::filesystem::path& file, int pixelWidth, int pixelHeight,
                                    bool preserveAspect);

private:
    struct Entry {
        OwnedTexture texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, bool>;

    SDL_Renderer* renderer_;
    std::filesystem::path assetsRoot_;
    std::map<Key, Entry> sprites_;
    std::map<int, Entry> discs_;
    uint64_t frame_ = 0;
};

}  // namespace kv
