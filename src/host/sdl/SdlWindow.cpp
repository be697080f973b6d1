// Window creation, renderer choice and the window icon.
#include "host/sdl/SdlWindow.h"

#include <cstring>
#include <system_error>

#include "host/sdl/SdlApp.h"
#include "host/sdl/SpriteCache.h"

namespace kv {

namespace {

// The GL renderer string of a GL-based SDL renderer, or "" for other renderers.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (glRenderer.find(soft) != std::string::npos) return true;
    return false;
}

bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A Linux desktop without a DRM render node has no GPU for GL to use.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// The default size, shrunk to fit the display's usable height (keeping the portrait shape).
void InitialSize(int& width, int& height) {
    width = kDefaultWindowWidth;
    height = kDefaultWindowHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const int room = usable.h - 48;  // leave space for the window's title bar
    if (room < height && room > 200) {
        height = room;
        width = room / 2;
    }
}

}  // namespace

RendererKind SdlWindow::ChooseRenderer() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return RendererKind::Accelerated;
    return HasGpuDevice() ? RendererKind::Accelerated : RendererKind::Software;
}

SdlWindow::SdlWindow(const std::filesystem::path& assetsRoot, std::optional<RendererKind> forced) {
    int width = 0, height = 0;
    InitialSize(width, height);
    window_.reset(SDL_CreateWindow("Keyvora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        error_ = std::string("window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_.get(), 200, 400);
    SetIcon(assetsRoot);
    const RendererKind wanted = forced ? *forced : ChooseRenderer();
    const bool automatic = !forced && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!CreateRenderer(wanted) && wanted == RendererKind::Accelerated) CreateRenderer(RendererKind::Software);
    if (renderer_ && automatic && kind_ == RendererKind::Accelerated &&
        IsSoftwareRasteriser(GlRendererName(renderer_.get()))) {
        // A window holds one renderer at a time: the first goes before the next is made.
        renderer_.reset();
        CreateRenderer(RendererKind::Software);
    }
    if (!renderer_) error_ = std::string("renderer: ") + SDL_GetError();
}

bool SdlWindow::CreateRenderer(RendererKind kind) {
    // Without this SDL would put the software renderer's window surface on a GL texture, loading
    // the very GL driver the software renderer is chosen to avoid.
    if (kind == RendererKind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags =
        kind == RendererKind::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    if (!renderer_) return false;
    kind_ = kind;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_.get(), &info);
    description_ = info.name;
    if (const auto gl = GlRendererName(renderer_.get()); !gl.empty()) description_ += " (" + gl + ")";
    return true;
}

void SdlWindow::SetIcon(const std::filesystem::path& assetsRoot) {
    if (const OwnedSurface icon = SpriteCache::LoadSurface(assetsRoot / "icons" / "app-icon.svg", 64, 64, true))
        SDL_SetWindowIcon(window_.get(), icon.get());
}

CanvasViewport SdlWindow::DrawViewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return CanvasViewport::Fit(static_cast<float>(w), static_cast<float>(h));
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_.get(), &width, &height); }

}  // namespace kv
