// Fonts and rendered-text textures.
#include "host/sdl/TextRenderer.h"

#include <algorithm>

#include "host/text/Utf8.h"

namespace kv {

namespace {
// A text texture not drawn for this many drawn frames is freed.
constexpr uint64_t kKeepFrames = 120;
// The width cache is emptied when it holds this many strings.
constexpr size_t kMaxWidths = 4096;
// Font sizes are clamped to 1 up to this many pixels.
constexpr int kMaxPixelSize = 1000;
}  // namespace

// No font is opened here; Open does that on the first use of each size and weight.
TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontsFolder, Faces main, Faces fallback)
    : renderer_(renderer),
      fontsFolder_(std::move(fontsFolder)),
      main_(std::move(main)),
      fallback_(std::move(fallback)) {}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) { return Open(pixelSize, bold, false); }

// Keeps one font per size, weight and main or fallback role. A main font that fails stays in the
// map as null, so later calls return null at once without touching the file. A fallback that fails
// is taken out again, so the next call retries. Opened fonts stay in fonts_, which makes the
// returned pointers good for as long as this object lives.
TTF_Font* TextRenderer::Open(int pixelSize, bool bold, bool fallback) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // A single lookup either finds the entry or adds a null one for the code below to fill.
    auto [it, added] = fonts_.try_emplace({pixelSize, bold, fallback}, nullptr);
    if (!added) return it->second.get();
    const Faces& faces = fallback ? fallback_ : main_;
    const auto file = fontsFolder_ / (bold ? faces.bold : faces.regular);
    it->second.reset(TTF_OpenFont(file.string().c_str(), pixelSize));
    if (it->second) {
        TTF_SetFontHinting(it->second.get(), TTF_HINTING_LIGHT);
        return it->second.get();
    }
    // The main font warns once per size and weight, because its null entry ends later calls early.
    // The fallback needs the flag, as its entry is erased.
    if (!fallback || !fallbackMissingTold_)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Font %s could not be opened: %s", file.string().c_str(),
                    TTF_GetError());
    if (fallback) {
        // A browser fetches the fallback faces after the first screen: they are tried again later.
        fallbackMissingTold_ = true;
        fonts_.erase(it);
        return nullptr;
    }
    return it->second.get();
}

std::vector<TextRenderer::Piece> TextRenderer::Pieces(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* main = Font(pixelSize, bold);
    TTF_Font* fallback = nullptr;
    std::vector<Piece> pieces;
    for (size_t i = 0; i < text.size();) {
        const Utf8Char c = Utf8Decode(text, i);
        // A decoded length of 0 still moves on by one byte, so the loop ends on malformed text
        // too.
        const size_t length = std::max<size_t>(c.length, 1);
        TTF_Font* font = main;
        // ASCII goes to the main font without a lookup. The fallback is opened only when a
        // character is first found missing, so ordinary text never touches its file.
        if (main && c.length > 0 && c.code > 0x7F && !TTF_GlyphIsProvided32(main, c.code)) {
            if (!fallback) fallback = Open(pixelSize, bold, true);
            if (fallback && TTF_GlyphIsProvided32(fallback, c.code)) font = fallback;
        }
        // Neighbours drawn in the same font share a piece: if the main font lacks only the middle
        // one of three characters and the fallback has it, three pieces result.
        if (pieces.empty() || pieces.back().font != font) pieces.push_back({"", font});
        pieces.back().text.append(text, i, length);
        i += length;
    }
    return pieces;
}

OwnedSurface TextRenderer::RenderPieces(const std::vector<Piece>& pieces, int pixelSize, bool bold) {
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    const auto render = [&](const Piece& p) {
        return OwnedSurface(p.font ? TTF_RenderUTF8_Blended(p.font, p.text.c_str(), kWhite) : nullptr);
    };
    // Text in a single font skips the copying below; with no font this gives null.
    if (pieces.size() == 1) return render(pieces[0]);
    // Each piece rendered alone, then set side by side on the main font's baseline.
    TTF_Font* main = Font(pixelSize, bold);
    std::vector<std::pair<OwnedSurface, TTF_Font*>> parts;
    int width = 0;
    for (const Piece& piece : pieces) {
        if (OwnedSurface part = render(piece)) {
            width += part->w;
            parts.emplace_back(std::move(part), piece.font);
        }
    }
    if (width == 0) return nullptr;
    // A new surface starts out fully transparent. Its height is that of the main font, so lines
    // stay equally tall whether or not they contain fallback characters.
    OwnedSurface whole(SDL_CreateRGBSurfaceWithFormat(0, width, TTF_FontHeight(main), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!whole) return nullptr;
    int x = 0;
    for (const auto& [part, font] : parts) {
        // Plain copying carries the glyphs' alpha over unchanged instead of blending them onto the
        // transparent surface.
        SDL_SetSurfaceBlendMode(part.get(), SDL_BLENDMODE_NONE);
        // With ascents of 20 for the main font and 16 for the fallback, the piece starts 4 pixels
        // down and the baselines meet. A fallback with the larger ascent starts at 0.
        SDL_Rect at{x, std::max(0, TTF_FontAscent(main) - TTF_FontAscent(font)), part->w, part->h};
        SDL_BlitSurface(part.get(), nullptr, whole.get(), &at);
        // SDL_BlitSurface may write the clipped size into `at`, so the step uses the part's own
        // width.
        x += part->w;
    }
    return whole;
}

// Sums the pieces as RenderPieces sets them side by side, so measured and drawn widths agree. A
// piece without a font counts as 0.
int TextRenderer::Width(int pixelSize, bool bold, const std::string& text) {
    if (text.empty()) return 0;
    Key key{text, pixelSize, bold};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0;
    for (const Piece& piece : Pieces(text, pixelSize, bold)) {
        int pw = 0, ph = 0;
        if (piece.font) TTF_SizeUTF8(piece.font, piece.text.c_str(), &pw, &ph);
        w += pw;
    }
    // Widths carry no last-use stamp, so a full cache is emptied as a whole and then refills with
    // what is still being measured.
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

int TextRenderer::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    // Without a font the pixel size stands in, so layout still gets a line height above zero.
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

TextRenderer::Texture TextRenderer::Render(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return {};
    Key key{text, pixelSize, bold};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry entry;
        if (const OwnedSurface surface = RenderPieces(Pieces(text, pixelSize, bold), pixelSize, bold)) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        }
        // A failed render is stored as well, with a null texture, so it is not attempted again
        // every frame.
        it = textures_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

void TextRenderer::EndFrame() {
    ++frame_;
    // Text used in frame 10 is kept up to frame 130. Fonts and widths are not aged here.
    std::erase_if(textures_, [this](const auto& item) { return item.second.lastUsed + kKeepFrames < frame_; });
}

}  // namespace kv
