// The windowed app's start-up, its loop (init, one pass, event, quit) and the desktop driver over it.
#include "host/sdl/SdlAppHost.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>

#include "host/runtime/Clock.h"
#include "host/Platform.h"
#include "host/runtime/Random.h"
#include "host/runtime/Runtime.h"
#include "host/sdl/SdlEventTranslator.h"
#include "host/sdl/SdlScreenCapture.h"
#include "host/sdl/SdlSoundOutput.h"

namespace kv {

namespace {

// Kept at file level because SplashFinished is static and is installed as a plain function
// pointer, with no host to ask. The constructor clears it, so a later host in the same process
// starts with its splash unfinished.
bool gSplashFinished = false;

void SetHints() {
    // A UI app, not a game: keep the screen saver and the desktop compositor working.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that brings the window to the front also reaches the control under it, instead of
    // being swallowed.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Keyvora");
    // Linear filtering for scaled textures; SDL reads this when a texture is created, so it has to
    // be set before any is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
}

// Setting the hints while the constructor argument is computed puts them ahead of SDL's
// initialisation, which is when some of them are read.
uint32_t Subsystems() {
    SetHints();
    return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}

}  // namespace

// Members initialise in the order of their declaration, so start_ is taken before libraries_ and
// the traced times include SDL's own start-up. The window, services and scene wait for Init.
SdlAppHost::SdlAppHost(const SdlAppOptions& options, SceneBuilder buildScene, HostServicesFactory makeServices)
    : options_(options),
      buildScene_(std::move(buildScene)),
      makeServices_(std::move(makeServices)),
      start_(Clock::now()),
      libraries_(Subsystems()),
      latency_(options.latencyTrace) {
    closeAfterFrames_ = options_.closeAfterFrames;
    gSplashFinished = false;
}

SdlAppHost::~SdlAppHost() { Quit(); }

// May run twice, from Run and again from the destructor: resetting an empty pointer does nothing.
// The platform's services are withdrawn last, so the scene can still reach them while it is torn
// down.
void SdlAppHost::Quit() {
    // The scene goes before the services its components use.
    translator_.reset();
    runtime_.reset();
    Platform::Install({});
}

bool SdlAppHost::SplashFinished() { return gSplashFinished; }

// Seconds since the host was constructed, on a steady clock that changes to the system time do not
// move.
double SdlAppHost::Now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

double SdlAppHost::EventTime(uint32_t timestamp) const {
    // SDL stamps events in milliseconds since it started; their age carries over to our clock.
    const uint32_t age = SDL_GetTicks() - timestamp;
    // With SDL at 5000 ms, a stamp of 4980 gives an age of 20 and a time 0.020 s before now. A
    // stamp 5 ms ahead wraps to 4294967291, which is past the halfway mark and counts as age 0, so
    // no event lands in the future.
    return Now() - (age < 0x80000000u ? age : 0) / 1000.0;
}

void SdlAppHost::Trace(const char* milestone) const {
    if (!options_.startupTrace) return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "keyvora-startup %s %lld (%.3f s after the host started)\n", milestone,
                 static_cast<long long>(ns), Now());
}

// Each turn sleeps first and then makes a pass; WaitSeconds decides how long, so an idle app uses
// no processor time. A failed Init skips the loop and the history alike.
int SdlAppHost::Run() {
    Step step = Init();
    while (step == Step::Continue) {
        WaitForEvents();
        step = Iterate();
    }
    // After the quit notice's save: the history stores what is left and says what it could not.
    const bool answersKept = step == Step::Failed || !services_.history || services_.history->Finish();
    Quit();
    if (step == Step::Failed) return failureStatus_;
    // The status is 0 for a clean end and 3 for answers that could not be stored; a failed start
    // returned 1, or 2 when the folder was in use.
    return answersKept ? 0 : kExitSaveFailed;
}

SdlAppHost::Step SdlAppHost::Init() {
    if (!libraries_.ok()) {
        std::fprintf(stderr, "keyvora: %s\n", libraries_.error().c_str());
        return Step::Failed;
    }
    folders_ = AppFolders::Resolve(options_.dataDir);
    // The lock comes before the trace file, the window and the services, so a second run stops
    // here without having touched the first one's data.
    folderLock_ = DataFolderLock(folders_.data);
    if (folderLock_.inUse()) return TellAlreadyOpen();
    if (!OpenUiTrace()) return Step::Failed;
    window_ = std::make_unique<SdlWindow>(folders_.assets, options_.renderer);
    if (!window_->ok()) {
        std::fprintf(stderr, "keyvora: %s\n", window_->error().c_str());
        return Step::Failed;
    }
    if (options_.startupTrace) std::fprintf(stderr, "keyvora-renderer %s\n", window_->rendererDescription().c_str());
    ShowSplash();
    CreateWorld();
    return Step::Continue;
}

SdlAppHost::Step SdlAppHost::TellAlreadyOpen() {
    // SDL cannot raise another process's window, so the player is told where to look instead.
    const std::string text = "Keyvora is already open (its data folder " + folders_.data.string() +
                             " is in use). Switch to its window to go on practising.";
    std::fprintf(stderr, "keyvora: %s\n", text.c_str());
    // SDL turns SIGTERM and SIGINT into a quit event, which the box's own loop never reads; this run
    // has written nothing, so the signals may end it as they would any program.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Keyvora", text.c_str(), nullptr);
    // Replaces the default status of 1, so a caller can tell this case from a real failure.
    failureStatus_ = kExitAlreadyOpen;
    return Step::Failed;
}

// No path counts as success and leaves uiTrace_ null, which the later uses check for.
bool SdlAppHost::OpenUiTrace() {
    if (options_.uiTrace.empty()) return true;
    uiTrace_ = std::make_unique<UiTrace>(options_.uiTrace);
    if (uiTrace_->ok()) return true;
    std::fprintf(stderr, "keyvora: cannot write the UI trace %s\n", options_.uiTrace.string().c_str());
    return false;
}

// Runs before CreateWorld so that the player has something to look at while the services and the
// scene are built.
void SdlAppHost::ShowSplash() {
    renderer_ = std::make_unique<TreeRenderer>(window_->renderer(), folders_.assets);
    viewport_ = window_->DrawViewport();
    renderer_->DrawSplash(viewport_);
    SDL_RenderPresent(window_->renderer());
    // Lets the window system process the new window now; the events gathered stay queued for the
    // loop.
    SDL_PumpEvents();
    Trace("splash-shown");
}

// The order matters: services first, then the platform that hands them out, then the runtime and
// translator, and the scene last, because its components may ask for any of these as they are
// built.
void SdlAppHost::CreateWorld() {
    services_ = makeServices_(folders_);
    // SDL's own sound output is made only when the factory supplied none, so elsewhere sound_ may
    // be null.
    if (!services_.sound) {
        sound_ = std::make_unique<SdlSoundOutput>();
        TraceSounds();
    }
    // Seeded before the scene is built, so random choices made during building repeat too.
    if (options_.hasSeed) Random::Seed(options_.seed);
    // The callback lets a capture draw the scene first when the render target does not hold it.
    capture_ = std::make_unique<SdlScreenCapture>(window_->renderer(), [this] { EnsureDrawn(); });

    Platform::Install(PlatformServices::Of({
        .prefs = *services_.prefs,
        .history = *services_.history,
        .resources = *services_.resources,
        .sound = services_.sound ? *services_.sound : *sound_,
        .gyroscope = *services_.gyroscope,
        .capture = *capture_,
        .share = *services_.share,
        .uri = *services_.uri,
        .analytics = *services_.analytics,
        .assetsRoot = folders_.assets,
        .temporaryCachePath = folders_.cache,
        .splashFinished = &SdlAppHost::SplashFinished,
    }));

    runtime_ = std::make_unique<Runtime>();
    translator_ = std::make_unique<SdlEventTranslator>(*runtime_);
    translator_->SetEventClock([this](uint32_t timestamp) { return EventTime(timestamp); });
    // Needs the translator, whose window size it sets, and comes before the scene so that both
    // viewports are ready.
    UpdateSizes();
    // Calling an empty std::function would throw, so a missing builder leaves the root bare.
    if (buildScene_) buildScene_(*runtime_);
    if (services_.attachOverlays) services_.attachOverlays(runtime_->Root());
    runtime_->SetDrawHook([this](const Element& root) { Draw(root); });
    runtime_->StartScene();
}

// Expects sound_ to exist, so CreateWorld calls it only after making one.
void SdlAppHost::TraceSounds() {
    if (!latency_.enabled() && !uiTrace_) return;
    latency_.Audio(sound_->driver(), sound_->sampleRate(), sound_->bufferFrames());
    // kv::Clock is spelled out because plain Clock in this class means the steady clock; the trace
    // wants the frame's time.
    sound_->SetClipObserver({[this](const SoundClip& clip) {
                                 latency_.Played(clip, kv::Clock::time());
                                 if (uiTrace_) uiTrace_->Played(clip);
                             },
                             [this](const SoundClip& clip) { latency_.FirstSample(clip); }});
}

// Input and drawing keep separate viewports: the translator's is fitted to the window size, this
// one comes from the window's drawing area. Both must be refreshed together or clicks would miss
// what is drawn.
void SdlAppHost::UpdateSizes() {
    int w = 0, h = 0;
    window_->WindowSize(w, h);
    translator_->SetWindowSize(w, h);
    viewport_ = window_->DrawViewport();
}

RedrawPolicy::Activity SdlAppHost::CurrentActivity() const {
    RedrawPolicy::Activity activity;
    activity.paused = translator_->paused();
    // A gyroscope that gives no readings (a browser without a motion sensor) has nothing to show.
    const Gyroscope& gyroscope = *services_.gyroscope;
    activity.animating = runtime_->HasPendingRoutines() || (gyroscope.Enabled() && gyroscope.Supported());
    // The close countdown moves only when a frame runs, so the policy has to know that it is
    // pending.
    activity.countingFrames = closeAfterFrames_ > 0;
    activity.sceneRevision = runtime_->sceneRevision();
    return activity;
}

SdlAppHost::Step SdlAppHost::Event(const SDL_Event& event) {
    // The sound output's private event is handled here and goes no further, so it neither counts
    // as input nor causes a redraw.
    if (event.type == SdlSoundOutput::ReleaseEventType()) {
        if (sound_) sound_->ReleaseIfIdle();
        return Step::Continue;
    }
    latency_.Input(event);
    const auto outcome = translator_->Handle(event);
    if (outcome.input) redraw_.InputQueued();
    // Stays set over several events until RunFrame clears it, so a burst of input is traced as one
    // input frame.
    inputSinceFrame_ = inputSinceFrame_ || outcome.input;
    if (outcome.redraw) {
        UpdateSizes();
        redraw_.ContentsLost();
    }
    return Step::Continue;
}

// The splash flag changes before the frame, so the scene sees it in this same pass. Notices follow
// the frame, so input queued earlier is handled before a pause or quit, and the quit test comes
// after the quit notice has gone out.
SdlAppHost::Step SdlAppHost::Iterate() {
    if (redraw_.FinishSplashIfDue(Now())) gSplashFinished = true;
    if (redraw_.FrameDue(Now(), CurrentActivity())) RunFrame();
    translator_->DeliverNotices();
    return translator_->quitRequested() ? Step::Done : Step::Continue;
}

std::optional<double> SdlAppHost::WaitSeconds() const {
    const auto wake = redraw_.WakeTime(CurrentActivity());
    if (!wake) return std::nullopt;
    // A wake time already past becomes 0, meaning a poll without waiting.
    return std::max(0.0, *wake - Now());
}

void SdlAppHost::WaitForEvents() {
    const auto wait = WaitSeconds();
    SDL_Event event;
    // The wait is rounded up to whole milliseconds: 16.1 ms becomes 17. Cutting it to 16 would
    // wake the loop just before the frame is due and make it spin. No wake time means sleeping
    // until an event arrives.
    const bool got =
        wait ? SDL_WaitEventTimeout(&event, static_cast<int>(*wait * 1000.0 + 0.999)) != 0 : SDL_WaitEvent(&event) != 0;
    if (!got) return;
    Event(event);
    // Everything else already queued is taken too, so one frame answers the whole burst.
    PollEvents();
}

void SdlAppHost::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Event(event);
}

void SdlAppHost::RunFrame() {
    const double now = Now();
    const double dt = redraw_.BeginFrame(now);
    if (inputSinceFrame_) latency_.InputFrame(now);
    inputSinceFrame_ = false;
    runtime_->Frame(now, static_cast<float>(dt));
    // After a present SDL no longer guarantees the back buffer's contents, so a frame that drew
    // nothing must not present.
    if (redraw_.drewThisFrame()) SDL_RenderPresent(window_->renderer());
    // The activity is read again because the frame may have started or ended animations.
    redraw_.EndFrame(now, CurrentActivity());
    if (redraw_.frames() == 1) Trace("samples-loaded");
    // Follows the frame, in which the focused field may have changed.
    translator_->SyncTextInput();
    AfterFrameHooks();
}

void SdlAppHost::AfterFrameHooks() {
    if (!redraw_.splashFinished()) return;
    if (!inputOpenTraced_) {
        // BlockInputDuringSplash opened input in this frame's update.
        inputOpenTraced_ = true;
        Trace("input-open");
    }
    if (uiTrace_) uiTrace_->AfterFrame(*runtime_, translator_->viewport());
    // With a count of 3, the third frame after the splash reaches 0 and closes; the test for more
    // than 0 keeps later frames from closing again.
    if (closeAfterFrames_ > 0 && --closeAfterFrames_ == 0) {
        if (!options_.closeScreenshot.empty())
            SdlScreenCapture::SavePng(capture_->CaptureScreen(), options_.closeScreenshot);
        // The close goes through SDL's queue, which copies the event, and so takes the same path
        // as a click on the close button: translator, quit notice, then Done.
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(window_->window());
        SDL_PushEvent(&close);
    }
}

// The runtime's draw hook. The policy compares the scene's revision with what was drawn, and each
// path that draws reports back through Drawn.
void SdlAppHost::Draw(const Element& root) {
    switch (redraw_.DrawingFor(runtime_->sceneRevision())) {
        case RedrawPolicy::Drawing::None:
            return;
        case RedrawPolicy::Drawing::Scene:
            Render(root);
            return;
        case RedrawPolicy::Drawing::SplashOnTop:
            // Drawing the scene under the splash warms the picture and text caches for the first frame.
            renderer_->Draw(root, viewport_);
            renderer_->DrawSplash(viewport_);
            redraw_.Drawn(runtime_->sceneRevision());
            return;
    }
}

void SdlAppHost::Render(const Element& root) {
    renderer_->Draw(root, viewport_);
    redraw_.Drawn(runtime_->sceneRevision());
}

// Draws without presenting, since a capture reads the render target and not the screen.
void SdlAppHost::EnsureDrawn() {
    if (redraw_.CaptureNeedsDraw()) Render(runtime_->Root());
}

}  // namespace kv
