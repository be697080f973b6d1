// The windowed app: shows the splash first, builds the scene and its services behind it, then
// runs the frame loop (init, one pass, event, quit), drawing only when something changed and
// sleeping in SDL when idle.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <SDL.h>

#include "host/storage/DataFolderLock.h"
#include "host/sdl/AppFolders.h"
#include "host/sdl/HostServices.h"
#include "host/sdl/LatencyTrace.h"
#include "host/runtime/RedrawPolicy.h"
#include "host/sdl/SdlApp.h"
#include "host/sdl/SdlLibraries.h"
#include "host/sdl/SdlWindow.h"
#include "host/sdl/TreeRenderer.h"
#include "host/sdl/UiTrace.h"

namespace kv {

class Runtime;
class SdlEventTranslator;
class SdlScreenCapture;
class SdlSoundOutput;

class SdlAppHost {
public:
    // What a step tells the one driving the loop, as SDL's main callbacks do.
    enum class Step { Continue, Done, Failed };
    // The exit status when another instance already has the data folder.
    static constexpr int kExitAlreadyOpen = 2;
    // The exit status when answers of the run could not be stored (the history says which).
    static constexpr int kExitSaveFailed = 3;

    // The services come from `makeServices` (the desktop's or the browser's), made once the folders are known.
    SdlAppHost(const SdlAppOptions& options, SceneBuilder buildScene, HostServicesFactory makeServices);
    ~SdlAppHost();
    SdlAppHost(const SdlAppHost&) = delete;
    SdlAppHost& operator=(const SdlAppHost&) = delete;

    // The loop in four calls, for a platform that drives the frames itself (a browser, iOS) as
    // well as for Run(). Init opens the window, shows the splash and builds the scene behind it
    // (Failed, with a message on stderr, when there is no window; then only Quit may follow).
    Step Init();
    // Takes one SDL event: input for the scene, window changes, app notices. Always Continue: a
    // quit ends the loop in the next Iterate, after the frame and the notices it is owed.
    Step Event(const SDL_Event& event);
    // One pass: ends the splash when due, runs a frame when one is due (drawing only when
    // something changed), then delivers the notices. Done once the quit notice has gone out.
    Step Iterate();
    // Removes the scene, then the services its components used. The destructor calls it too.
    void Quit();

    // Seconds until Iterate next has work unless an event comes first; nothing when only an
    // event can bring work. A driver that owns the loop sleeps in SDL that long.
    std::optional<double> WaitSeconds() const;
    // Something outside the scene changed (a download arrived): the next Iterate runs a frame.
    void ChangedOutside() { redraw_.ChangedOutside(); }

    // The desktop driver: Init, then events and passes until the window is closed, then Quit;
    // the exit code.
    int Run();
    // Hands every event SDL has queued to Event, without waiting (for a driver called each frame).
    void PollEvents();
    // The scene's runtime; null before Init built it.
    Runtime* runtime() const { return runtime_.get(); }
    // Where on the window a point of the canvas is drawn, in window coordinates.
    const CanvasViewport& viewport() const { return viewport_; }

    // Whether the start-up splash has finished (what kv::PlatformServices::splashFinished reports).
    static bool SplashFinished();

private:
    using Clock = std::chrono::steady_clock;

    Step TellAlreadyOpen();
    bool OpenUiTrace();
    void ShowSplash();
    void CreateWorld();
    void WaitForEvents();
    RedrawPolicy::Activity CurrentActivity() const;
    void RunFrame();
    void Draw(const Element& root);
    void Render(const Element& root);
    void EnsureDrawn();
    void UpdateSizes();
    void AfterFrameHooks();
    double Now() const;
    // When an event stamped `timestamp` by SDL happened, on the app's clock.
    double EventTime(uint32_t timestamp) const;
    void Trace(const char* milestone) const;
    void TraceSounds();

    SdlAppOptions options_;
    SceneBuilder buildScene_;
    HostServicesFactory makeServices_;
    Clock::time_point start_;
    SdlLibraries libraries_;
    LatencyTrace latency_;
    AppFolders folders_;
    DataFolderLock folderLock_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<TreeRenderer> renderer_;
    CanvasViewport viewport_;

    // Declared before the scene, so destroyed after it: the scene's controls hold its listeners.
    std::unique_ptr<UiTrace> uiTrace_;
    HostServices services_;
    std::unique_ptr<SdlSoundOutput> sound_;
    std::unique_ptr<SdlScreenCapture> capture_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<SdlEventTranslator> translator_;

    RedrawPolicy redraw_;
    // Frames left before the window closes itself (options_.closeAfterFrames counts from the
    // splash's end); 0 when it stays open.
    int closeAfterFrames_ = 0;
    bool inputOpenTraced_ = false;
    bool inputSinceFrame_ = false;  // for the latency trace's input-frame line
    int failureStatus_ = 1;         // what Run returns after a failed step
};

}  // namespace kv
