// The windowed app: shows the splash first, builds the scene and its services behind it, then
// runs the frame loop, drawing only when something changed and sleeping in SDL when idle.
#pragma once

#include <chrono>
#include <memory>

#include "host/DataFolderLock.h"
#include "host/sdl/AppFolders.h"
#include "host/sdl/SdlApp.h"
#include "host/sdl/SdlLibraries.h"
#include "host/sdl/SdlWindow.h"
#include "host/sdl/TreeRenderer.h"

namespace kv {

class DesktopShareSheet;
class FilePreferenceStore;
class JsonLinesAnalytics;
class Runtime;
class SdlEventTranslator;
class SdlGyroscope;
class SdlResourceLoader;
class SdlScreenCapture;
class SdlSoundOutput;
class SdlUriOpener;

class SdlAppHost {
public:
    // Frames follow each other this far apart while something animates.
    static constexpr double kFramePeriod = 1.0 / 60.0;
    // The splash stays at least this long after the process started (the samples load first).
    static constexpr double kSplashSeconds = 0.25;
    // The exit status when another instance already has the data folder.
    static constexpr int kExitAlreadyOpen = 2;

    SdlAppHost(const SdlAppOptions& options, SceneBuilder buildScene);
    ~SdlAppHost();
    SdlAppHost(const SdlAppHost&) = delete;
    SdlAppHost& operator=(const SdlAppHost&) = delete;

    // Runs until the window is closed; the exit code.
    int Run();

    // Whether the start-up splash has finished (what kv::PlatformServices::splashFinished reports).
    static bool SplashFinished();

private:
    using Clock = std::chrono::steady_clock;

    int TellAlreadyOpen();
    void ShowSplash();
    void CreateWorld();
    void Loop();
    bool WaitForEvents();
    bool NeedsFrame() const;
    void RunFrame();
    void FinishSplash();
    void Draw(const Element& root);
    void Render(const Element& root);
    void EnsureDrawn();
    void UpdateSizes();
    void AfterFrameHooks();
    double Now() const;
    void Trace(const char* milestone) const;

    SdlAppOptions options_;
    SceneBuilder buildScene_;
    Clock::time_point start_;
    SdlLibraries libraries_;
    AppFolders folders_;
    DataFolderLock folderLock_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<TreeRenderer> renderer_;
    CanvasViewport viewport_;

    std::unique_ptr<FilePreferenceStore> prefs_;
    std::unique_ptr<SdlResourceLoader> resources_;
    std::unique_ptr<SdlSoundOutput> sound_;
    std::unique_ptr<SdlGyroscope> gyroscope_;
    std::unique_ptr<SdlScreenCapture> capture_;
    std::unique_ptr<SdlUriOpener> uri_;
    std::unique_ptr<DesktopShareSheet> share_;
    std::unique_ptr<JsonLinesAnalytics> analytics_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<SdlEventTranslator> translator_;

    bool trace_ = false;
    // Test hooks: KEYVORA_TEST_CLOSE_AFTER_FRAMES=N closes the window N frames after the splash
    // (saving the window's picture to KEYVORA_TEST_SCREENSHOT first, when set).
    int closeAfterFrames_ = 0;
    long frames_ = 0;
    double lastFrame_ = 0;
    double nextFrameDue_ = 0;
    bool continuous_ = false;    // the last frame was part of an animation (its time step is real)
    bool inputQueued_ = false;
    int framesAfterInput_ = 0;   // a frame after input lets touches that ended leave the touch list
    bool forceRedraw_ = true;
    bool drewThisFrame_ = false;
    uint64_t drawnRevision_ = 0;
    bool inputOpenTraced_ = false;
};

}  // namespace kv
