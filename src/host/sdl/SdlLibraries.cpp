// SDL, SDL2_ttf and SDL2_image start-up and shut-down.
#include "host/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace kv {

SdlLibraries::SdlLibraries(uint32_t sdlSubsystems) : subsystems_(sdlSubsystems) {
    if (SDL_InitSubSystem(subsystems_) != 0) {
        error_ = std::string("SDL: ") + SDL_GetError();
        return;
    }
    sdl_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL2_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    // PNG support is built in; IMG_Init only preloads it. SVG needs no initialisation.
    IMG_Init(IMG_INIT_PNG);
    ok_ = true;
}

SdlLibraries::~SdlLibraries() {
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_QuitSubSystem(subsystems_);
}

}  // namespace kv
