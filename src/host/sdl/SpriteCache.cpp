// Loading, rasterising and caching the renderer's textures.
#include "host/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Frames a texture may go unused before it is dropped.
constexpr uint64_t kKeepFrames = 120;

bool IsSvg(const std::filesystem::path& file) {
    auto ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return ext == ".svg";
}

SDL_Surface* Resampled(SDL_Surface* source, int width, int height) {
    if (!source || (source->w == width && source->h == height)) return source;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(source, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(source);
    return out;
}

SDL_Surface* ToArgb(SDL_Surface* source) {
    if (!source || source->format->format == SDL_PIXELFORMAT_ARGB8888) return source;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(source);
    return out;
}

void Fit(int naturalWidth, int naturalHeight, int& width, int& height) {
    if (naturalWidth <= 0 || naturalHeight <= 0) return;
    const double s = std::min(static_cast<double>(width) / naturalWidth, static_cast<double>(height) / naturalHeight);
    width = std::max(1, static_cast<int>(std::lround(naturalWidth * s)));
    height = std::max(1, static_cast<int>(std::lround(naturalHeight * s)));
}

template <class Map>
void Evict(Map& map, uint64_t frame) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.lastUsed + kKeepFrames < frame) {
            if (it->second.sprite.texture) SDL_DestroyTexture(it->second.sprite.texture);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, entry] : sprites_)
        if (entry.sprite.texture) SDL_DestroyTexture(entry.sprite.texture);
    for (auto& [key, entry] : discs_)
        if (entry.sprite.texture) SDL_DestroyTexture(entry.sprite.texture);
}

SDL_Surface* SpriteCache::LoadSurface(const std::filesystem::path& file, int pixelWidth, int pixelHeight,
                                      bool preserveAspect) {
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    SDL_Surface* surface = nullptr;
    if (IsSvg(file)) {
        // SDL_image rasterises at the largest size of the SVG's aspect inside the box.
        if (SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb")) {
            surface = ToArgb(IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight));
            SDL_RWclose(rw);
        }
    } else {
        surface = ToArgb(IMG_Load(file.string().c_str()));
    }
    if (!surface) return nullptr;
    int width = pixelWidth, height = pixelHeight;
    if (preserveAspect) Fit(surface->w, surface->h, width, height);
    return Resampled(surface, width, height);
}

SpriteCache::Sprite SpriteCache::Get(const std::string& path, int pixelWidth, int pixelHeight, bool preserveAspect) {
    Key key{path, pixelWidth, pixelHeight, preserveAspect};
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        Sprite sprite;
        if (SDL_Surface* surface = LoadSurface(assetsRoot_ / path, pixelWidth, pixelHeight, preserveAspect)) {
            sprite.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            sprite.width = surface->w;
            sprite.height = surface->h;
            SDL_FreeSurface(surface);
            if (sprite.texture) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
        } else {
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Picture %s could not be loaded: %s", path.c_str(),
                        SDL_GetError());
        }
        it = sprites_.emplace(std::move(key), Entry{sprite, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.sprite;
}

SDL_Texture* SpriteCache::Disc(int diameter) {
    diameter = std::max(2, diameter);
    auto it = discs_.find(diameter);
    if (it == discs_.end()) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        // Coverage of each pixel by the disc, from 4 x 4 samples.
        const float r = diameter / 2.0f;
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < diameter; ++y) {
            for (int x = 0; x < diameter; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        const float dx = x + (sx + 0.5f) / 4 - r, dy = y + (sy + 0.5f) / 4 - r;
                        inside += dx * dx + dy * dy <= r * r;
                    }
                const Uint32 alpha = static_cast<Uint32>(inside * 255 / 16);
                pixels[y * surface->pitch / 4 + x] = (alpha << 24) | 0xFFFFFFu;
            }
        }
        Sprite sprite{SDL_CreateTextureFromSurface(renderer_, surface), diameter, diameter};
        SDL_FreeSurface(surface);
        if (sprite.texture) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
        it = discs_.emplace(diameter, Entry{sprite, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.sprite.texture;
}

void SpriteCache::EndFrame() {
    ++frame_;
    Evict(sprites_, frame_);
    Evict(discs_, frame_);
}

}  // namespace kv
