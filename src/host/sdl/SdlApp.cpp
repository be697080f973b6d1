// The SDL platform's entry points.
#include "host/sdl/SdlApp.h"

#include <SDL.h>

#include <cstdio>

#include "host/Platform.h"
#include "host/runtime/Runtime.h"
#include "host/sdl/AppFolders.h"
#include "host/sdl/DesktopServices.h"
#include "host/sdl/SdlAppHost.h"
#include "host/sdl/SdlDeleter.h"
#include "host/sdl/SdlLibraries.h"
#include "host/sdl/SdlScreenCapture.h"
#include "host/sdl/TreeRenderer.h"

namespace kv {

// The host lives in an inner scope so that it, and the SDL objects its members own, are gone
// before SDL_Quit; freeing them afterwards would call into a library already shut down.
int RunWindowedApp(const SdlAppOptions& options, const SceneBuilder& buildScene) {
    int status = 0;
    {
        SdlAppHost host(options, buildScene, &MakeDesktopServices);
        status = host.Run();
    }
    // Everything SDL started on the way (audio, sensors, D-Bus) ends here.
    SDL_Quit();
    return status;
}

Picture RenderScenePicture(const Element& root, int width, int height, const std::filesystem::path& assetsRoot) {
    // Zero asks for no subsystem, where the windowed host asks for video and events: a software
    // surface needs no display.
    SdlLibraries libraries(0);
    // An empty picture is the failure result, which RenderSceneToPng recognises by its empty rgb.
    if (!libraries.ok() || width <= 0 || height <= 0) return {};
    std::filesystem::path assets = assetsRoot;
    // The caller's folder wins, then the installed platform's, then the default one.
    if (assets.empty()) assets = Platform::AssetsRoot();
    if (assets.empty()) assets = AppFolders::DefaultAssets();
    // The surface is declared before the renderer that draws into it, so it is destroyed after it.
    const OwnedSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface) return {};
    const OwnedRenderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) return {};
    // Declared last, so its textures go before the renderer that made them.
    TreeRenderer tree(renderer.get(), assets);
    tree.Draw(root, CanvasViewport::Fit(static_cast<float>(width), static_cast<float>(height)));
    // The pixels are read out here because the surface ends with this function.
    return SdlScreenCapture::ReadPixels(renderer.get());
}

bool RenderSceneToPng(Runtime& runtime, const std::filesystem::path& file, int width, int height) {
    const Picture picture = RenderScenePicture(runtime.Root(), width, height);
    if (picture.rgb.empty()) {
        std::fprintf(stderr, "keyvora: could not draw the scene off-screen: %s\n", SDL_GetError());
        return false;
    }
    if (!SdlScreenCapture::SavePng(picture, file)) {
        std::fprintf(stderr, "keyvora: could not write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace kv
