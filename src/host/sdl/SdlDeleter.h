// Owning pointers to SDL objects: each frees its object with the library's own call when it goes.
#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace kv {

// Null pointers never reach the deleter (std::unique_ptr skips them).
struct SdlDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
    // Strings SDL allocates for its caller (clipboard text, folder paths).
    void operator()(char* text) const { SDL_free(text); }
};

using OwnedSurface = std::unique_ptr<SDL_Surface, SdlDeleter>;
using OwnedTexture = std::unique_ptr<SDL_Texture, SdlDeleter>;
using OwnedRenderer = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using OwnedWindow = std::unique_ptr<SDL_Window, SdlDeleter>;
using OwnedFont = std::unique_ptr<TTF_Font, SdlDeleter>;
using OwnedRWops = std::unique_ptr<SDL_RWops, SdlDeleter>;
using OwnedSdlString = std::unique_ptr<char, SdlDeleter>;

}  // namespace kv
