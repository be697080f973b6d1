// Loading, rasterising and caching the renderer's textures.
#include "host/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Frames a texture may go unused before it is dropped.
constexpr uint64_t kKeepFrames = 120;

// Lowercases the extension first, so ".SVG" counts as well; the unsigned char parameter keeps
// std::tolower defined for bytes above 0x7F.
bool IsSvg(const std::filesystem::path& file) {
    auto ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return ext == ".svg";
}

// Takes ownership of the source and hands it straight back when it is null or already has the
// wanted size. SDL_SoftStretchLinear works only between surfaces of the same 32-bit format, so the
// source must have gone through ToArgb before it gets here. A failed allocation or stretch gives
// null.
OwnedSurface Resampled(OwnedSurface source, int width, int height) {
    if (!source || (source->w == width && source->h == height)) return source;
    OwnedSurface out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (out && SDL_SoftStretchLinear(source.get(), nullptr, out.get(), nullptr) != 0) out.reset();
    return out;
}

// Null passes through, so LoadSurface can check once after loading instead of after each step.
OwnedSurface ToArgb(OwnedSurface source) {
    if (!source || source->format->format == SDL_PIXELFORMAT_ARGB8888) return source;
    return OwnedSurface(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// `width` and `height` come in as the box and go out as the fitted size. A 200 x 100 picture in a
// 50 x 50 box gets s = min(0.25, 0.5) = 0.25 and so 50 x 25. The lower bound of 1 keeps a very
// thin picture from losing a side.
void Fit(int naturalWidth, int naturalHeight, int& width, int& height) {
    if (naturalWidth <= 0 || naturalHeight <= 0) return;
    const double s = std::min(static_cast<double>(width) / naturalWidth, static_cast<double>(height) / naturalHeight);
    width = std::max(1, static_cast<int>(std::lround(naturalWidth * s)));
    height = std::max(1, static_cast<int>(std::lround(naturalHeight * s)));
}

template <class Map>
void Evict(Map& map, uint64_t frame) {
    // An entry last used in frame 10 stays up to frame 130 and goes at 131. Adding to lastUsed,
    // rather than subtracting it from `frame`, keeps the unsigned arithmetic from wrapping.
    std::erase_if(map, [frame](const auto& item) { return item.second.lastUsed + kKeepFrames < frame; });
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {}

OwnedSurface SpriteCache::LoadSurface(const std::filesystem::path& file, int pixelWidth, int pixelHeight,
                                      bool preserveAspect) {
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    OwnedSurface surface;
    if (IsSvg(file)) {
        // SDL_image rasterises at the largest size of the SVG's aspect inside the box.
        if (const OwnedRWops rw{SDL_RWFromFile(file.string().c_str(), "rb")})
            surface = ToArgb(OwnedSurface(IMG_LoadSizedSVG_RW(rw.get(), pixelWidth, pixelHeight)));
    } else {
        surface = ToArgb(OwnedSurface(IMG_Load(file.string().c_str())));
    }
    if (!surface) return nullptr;
    int width = pixelWidth, height = pixelHeight;
    // An SVG already has its own aspect here, so this mostly leaves its size alone; a PNG gets its
    // real scaling from it. Without preserveAspect the box stands, and Resampled stretches either
    // kind to it.
    if (preserveAspect) Fit(surface->w, surface->h, width, height);
    return Resampled(std::move(surface), width, height);
}

SpriteCache::Sprite SpriteCache::Get(const std::string& path, int pixelWidth, int pixelHeight, bool preserveAspect) {
    // The key holds the box that was asked for, not the fitted size, so one picture shown at two
    // sizes has two textures.
    Key key{path, pixelWidth, pixelHeight, preserveAspect};
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        Entry entry;
        if (const OwnedSurface surface = LoadSurface(assetsRoot_ / path, pixelWidth, pixelHeight, preserveAspect)) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        } else {
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Picture %s could not be loaded: %s", path.c_str(),
                        SDL_GetError());
        }
        // A failed load is stored too, with a null texture: the file is not read again and the
        // warning not repeated each frame while the picture keeps being asked for.
        it = sprites_.emplace(std::move(key), std::move(entry)).first;
    }
    // The stamp keeps the entry through the coming EndFrame calls. The cache still owns the
    // returned texture, so callers ask again each frame instead of holding on to it.
    it->second.lastUsed = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

SDL_Texture* SpriteCache::Disc(int diameter) {
    diameter = std::max(2, diameter);
    auto it = discs_.find(diameter);
    if (it == discs_.end()) {
        const OwnedSurface surface(SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) return nullptr;
        // Coverage of each pixel by the disc, from 4 x 4 samples.
        const float r = diameter / 2.0f;
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < diameter; ++y) {
            for (int x = 0; x < diameter; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in both
                        // directions, measured from the disc's centre.
                        const float dx = x + (sx + 0.5f) / 4 - r, dy = y + (sy + 0.5f) / 4 - r;
                        inside += dx * dx + dy * dy <= r * r;
                    }
                // All 16 samples inside give 255, 8 of them give 127, none gives 0.
                const Uint32 alpha = static_cast<Uint32>(inside * 255 / 16);
                // The pitch is in bytes, hence the division by 4 to step in 32-bit pixels. Colour
                // stays white even where alpha is 0, so filtering at the rim brings in no dark
                // fringe and tinting gives the exact colour.
                pixels[y * surface->pitch / 4 + x] = (alpha << 24) | 0xFFFFFFu;
            }
        }
        Entry entry{OwnedTexture(SDL_CreateTextureFromSurface(renderer_, surface.get())), diameter, diameter};
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        it = discs_.emplace(diameter, std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

void SpriteCache::EndFrame() {
    // The counter moves on before evicting, so whatever was just drawn is one frame old and well
    // within the limit.
    ++frame_;
    Evict(sprites_, frame_);
    Evict(discs_, frame_);
}

}  // namespace kv
