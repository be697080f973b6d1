// URI opening through SDL_OpenURL (xdg-open on Linux, the store app on a phone).
#include "host/sdl/SdlUriOpener.h"

#include <SDL.h>

namespace kv {

void SdlUriOpener::Open(const std::string& uri) {
    if (SDL_OpenURL(uri.c_str()) != 0)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Could not open %s: %s", uri.c_str(), SDL_GetError());
}

}  // namespace kv
