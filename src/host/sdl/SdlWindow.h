// The app's window ("Keyvora", portrait, resizable, high-DPI, with its icon) and its renderer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <SDL.h>

#include "host/RendererKind.h"
#include "host/sdl/CanvasViewport.h"
#include "host/sdl/SdlDeleter.h"

namespace kv {

class SdlWindow {
public:
    // Opens at the default size (kDefaultWindowWidth x kDefaultWindowHeight), shrunk to fit the
    // display, drawing with the `forced` renderer kind if given, else the one ChooseRenderer picks.
    SdlWindow(const std::filesystem::path& assetsRoot, std::optional<RendererKind> forced);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    RendererKind rendererKind() const { return kind_; }
    // The renderer's name and, for GL, the GL renderer string (for the start-up trace).
    const std::string& rendererDescription() const { return description_; }

    // The canvas on the drawable, in pixels; and the window's size in mouse units.
    CanvasViewport DrawViewport() const;
    void WindowSize(int& width, int& height) const;

    // The software renderer unless a real GPU is there to use: a GL that is itself a software
    // rasteriser costs about ten times the memory for no gain. SDL_RENDER_DRIVER is honoured.
    static RendererKind ChooseRenderer();

private:
    bool CreateRenderer(RendererKind kind);
    void SetIcon(const std::filesystem::path& assetsRoot);

    OwnedWindow window_;
    OwnedRenderer renderer_;  // declared after the window: destroyed before it
    RendererKind kind_ = RendererKind::Software;
    std::string description_;
    std::string error_;
};

}  // namespace kv
