// Text through SDL2_ttf: the app's font at each pixel size, widths, and cached white textures
// of rendered strings (the colour is applied when they are drawn).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

namespace kv {

class TextRenderer {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // `fontsFolder` holds the font files of the regular and the bold face.
    TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontsFolder, std::string regularFont,
                 std::string boldFont);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The font at a pixel size, or null when the font file is missing.
    TTF_Font* Font(int pixelSize, bool bold);
    int Width(int pixelSize, bool bold, const std::string& text);
    int LineHeight(int pixelSize, bool bold);
    // The text rendered in white; an empty texture for empty text or a missing font.
    Texture Render(const std::string& text, int pixelSize, bool bold);

    // Forgets textures not used during the last few drawn frames.
    void EndFrame();

private:
    struct Entry {
        Texture texture;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, bool>;

    SDL_Renderer* renderer_;
    std::filesystem::path fontsFolder_;
    std::string regularFont_;
    std::string boldFont_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, Entry> textures_;
    std::map<Key, int> widths_;
    uint64_t frame_ = 0;
};

}  // namespace kv
