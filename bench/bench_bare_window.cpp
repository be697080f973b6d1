// A bare SDL window, the yardstick of the window benchmarks: how fast a window appears and what
// it costs in memory with a given renderer.
//   bench_bare_window [software|default] [seconds-open]
// Prints "bare-window shown <steady-clock ns>" on stderr after its first present, then keeps the
// window open (sleeping in SDL's event wait) for the given seconds.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool software = argc < 2 || std::strcmp(argv[1], "software") == 0;
    const double open = argc > 2 ? std::atof(argv[2]) : 0;
    // The same software path as the app: no GL texture behind the window surface.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 900,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 14, 28, 84, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::fprintf(stderr, "bare-window shown %lld\n", static_cast<long long>(ns));
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(open * 1000);
    SDL_Event event;
    while (SDL_GetTicks64() < end) {
        if (SDL_WaitEventTimeout(&event, static_cast<int>(end - SDL_GetTicks64())) && event.type == SDL_QUIT) break;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
