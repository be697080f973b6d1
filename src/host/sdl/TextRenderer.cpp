// Fonts and rendered-text textures.
#include "host/sdl/TextRenderer.h"

#include <algorithm>

namespace kv {

namespace {
// A text texture not drawn for this many drawn frames is freed.
constexpr uint64_t kKeepFrames = 120;
// The width cache is emptied when it holds this many strings.
constexpr size_t kMaxWidths = 4096;
// Font sizes are clamped to 1 up to this many pixels.
constexpr int kMaxPixelSize = 1000;
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontsFolder, std::string regularFont,
                           std::string boldFont)
    : renderer_(renderer),
      fontsFolder_(std::move(fontsFolder)),
      regularFont_(std::move(regularFont)),
      boldFont_(std::move(boldFont)) {}

TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : textures_)
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto [it, added] = fonts_.try_emplace({pixelSize, bold}, nullptr);
    if (added) {
        const auto file = fontsFolder_ / (bold ? boldFont_ : regularFont_);
        it->second = TTF_OpenFont(file.string().c_str(), pixelSize);
        if (!it->second)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Font %s could not be opened: %s", file.string().c_str(),
                        TTF_GetError());
        else
            TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
    }
    return it->second;
}

int TextRenderer::Width(int pixelSize, bool bold, const std::string& text) {
    if (text.empty()) return 0;
    Key key{text, pixelSize, bold};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_Font* font = Font(pixelSize, bold)) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

int TextRenderer::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

TextRenderer::Texture TextRenderer::Render(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return {};
    Key key{text, pixelSize, bold};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Texture t;
        if (TTF_Font* font = Font(pixelSize, bold)) {
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                t.width = surface->w;
                t.height = surface->h;
                SDL_FreeSurface(surface);
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = textures_.emplace(std::move(key), Entry{t, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void TextRenderer::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed + kKeepFrames < frame_) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kv
