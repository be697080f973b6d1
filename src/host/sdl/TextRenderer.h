// Text through SDL2_ttf: the app's font at each pixel size, a fallback font for the characters it
// lacks, widths, and cached white textures of rendered strings (the colour is applied when drawn).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "host/sdl/SdlDeleter.h"

namespace kv {

class TextRenderer {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // The file names of a font's regular and bold face.
    struct Faces {
        std::string regular;
        std::string bold;
    };

    // `fontsFolder` holds the font files of both fonts. A character the main font lacks is drawn
    // in the fallback font when that has it.
    TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontsFolder, Faces main, Faces fallback);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The main font at a pixel size, or null when the font file is missing.
    TTF_Font* Font(int pixelSize, bool bold);
    int Width(int pixelSize, bool bold, const std::string& text);
    int LineHeight(int pixelSize, bool bold);
    // The text rendered in white; an empty texture for empty text or a missing font.
    Texture Render(const std::string& text, int pixelSize, bool bold);

    // Forgets textures not used during the last few drawn frames.
    void EndFrame();

private:
    // A stretch of text drawn in one font.
    struct Piece {
        std::string text;
        TTF_Font* font = nullptr;
    };

    TTF_Font* Open(int pixelSize, bool bold, bool fallback);
    // The text cut where the font that draws it changes: the main font wherever it has the
    // character or the fallback has not, the fallback elsewhere.
    std::vector<Piece> Pieces(const std::string& text, int pixelSize, bool bold);
    OwnedSurface RenderPieces(const std::vector<Piece>& pieces, int pixelSize, bool bold);

    struct Entry {
        OwnedTexture texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, bool>;

    SDL_Renderer* renderer_;
    std::filesystem::path fontsFolder_;
    Faces main_;
    Faces fallback_;
    std::map<std::tuple<int, bool, bool>, OwnedFont> fonts_;
    bool fallbackMissingTold_ = false;  // a missing fallback face is reported once, then retried quietly
    std::map<Key, Entry> textures_;
    std::map<Key, int> widths_;
    uint64_t frame_ = 0;
};

}  // namespace kv
