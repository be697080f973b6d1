// The windowed app's start-up, frame loop and drawing policy.
#include "host/sdl/SdlAppHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/FilePreferenceStore.h"
#include "host/Platform.h"
#include "host/Random.h"
#include "host/Runtime.h"
#include "host/sdl/DesktopShareSheet.h"
#include "host/sdl/JsonLinesAnalytics.h"
#include "host/sdl/SdlEventTranslator.h"
#include "host/sdl/SdlGyroscope.h"
#include "host/sdl/SdlResourceLoader.h"
#include "host/sdl/SdlScreenCapture.h"
#include "host/sdl/SdlSoundOutput.h"
#include "host/sdl/SdlUriOpener.h"

namespace kv {

namespace {

bool gSplashFinished = false;

void SetHints() {
    // A UI app, not a game: keep the screen saver and the desktop compositor working.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Keyvora");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
}

int EnvInt(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : 0;
}

uint32_t Subsystems() {
    SetHints();
    return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}

}  // namespace

SdlAppHost::SdlAppHost(const SdlAppOptions& options, SceneBuilder buildScene)
    : options_(options), buildScene_(std::move(buildScene)), start_(Clock::now()), libraries_(Subsystems()) {
    trace_ = std::getenv("KEYVORA_STARTUP_TRACE") != nullptr;
    closeAfterFrames_ = EnvInt("KEYVORA_TEST_CLOSE_AFTER_FRAMES");
    gSplashFinished = false;
}

SdlAppHost::~SdlAppHost() {
    // The scene goes before the services its components use.
    translator_.reset();
    runtime_.reset();
    Platform::Install({});
}

bool SdlAppHost::SplashFinished() { return gSplashFinished; }

double SdlAppHost::Now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

void SdlAppHost::Trace(const char* milestone) const {
    if (!trace_) return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "keyvora-startup %s %lld (%.3f s after the host started)\n", milestone,
                 static_cast<long long>(ns), Now());
}

int SdlAppHost::Run() {
    if (!libraries_.ok()) {
        std::fprintf(stderr, "keyvora: %s\n", libraries_.error().c_str());
        return 1;
    }
    folders_ = AppFolders::Resolve(options_.dataDir);
    folderLock_ = DataFolderLock(folders_.data);
    if (folderLock_.inUse()) return TellAlreadyOpen();
    window_ = std::make_unique<SdlWindow>(folders_.assets);
    if (!window_->ok()) {
        std::fprintf(stderr, "keyvora: %s\n", window_->error().c_str());
        return 1;
    }
    if (trace_) std::fprintf(stderr, "keyvora-renderer %s\n", window_->rendererDescription().c_str());
    ShowSplash();
    CreateWorld();
    Loop();
    return 0;
}

int SdlAppHost::TellAlreadyOpen() {
    // SDL cannot raise another process's window, so the player is told where to look instead.
    const std::string text = "Keyvora is already open (its data folder " + folders_.data.string() +
                             " is in use). Switch to its window to go on practising.";
    std::fprintf(stderr, "keyvora: %s\n", text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Keyvora", text.c_str(), nullptr);
    return kExitAlreadyOpen;
}

void SdlAppHost::ShowSplash() {
    renderer_ = std::make_unique<TreeRenderer>(window_->renderer(), folders_.assets);
    viewport_ = window_->DrawViewport();
    renderer_->DrawSplash(viewport_);
    SDL_RenderPresent(window_->renderer());
    SDL_PumpEvents();
    Trace("splash-shown");
}

void SdlAppHost::CreateWorld() {
    // The samples decode on worker threads while the rest is set up; the scene's loads before
    // its first frame then wait only for what is not done yet.
    resources_ = std::make_unique<SdlResourceLoader>(folders_.assets);
    resources_->Prefetch("Audio");
    sound_ = std::make_unique<SdlSoundOutput>();
    if (options_.hasSeed) Random::Seed(options_.seed);
    prefs_ = std::make_unique<FilePreferenceStore>(folders_.data);
    gyroscope_ = std::make_unique<SdlGyroscope>();
    capture_ = std::make_unique<SdlScreenCapture>(window_->renderer(), [this] { EnsureDrawn(); });
    uri_ = std::make_unique<SdlUriOpener>();
    share_ = std::make_unique<DesktopShareSheet>(*uri_);
    analytics_ = std::make_unique<JsonLinesAnalytics>(folders_.data / "analytics.jsonl");

    PlatformServices services;
    services.prefs = prefs_.get();
    services.resources = resources_.get();
    services.sound = sound_.get();
    services.gyroscope = gyroscope_.get();
    services.capture = capture_.get();
    services.share = share_.get();
    services.uri = uri_.get();
    services.analytics = analytics_.get();
    services.assetsRoot = folders_.assets;
    services.temporaryCachePath = folders_.cache;
    services.splashFinished = &SdlAppHost::SplashFinished;
    Platform::Install(services);

    runtime_ = std::make_unique<Runtime>();
    translator_ = std::make_unique<SdlEventTranslator>(*runtime_);
    UpdateSizes();
    if (buildScene_) buildScene_(*runtime_);
    share_->AttachOverlay(runtime_->Root());
    runtime_->SetDrawHook([this](const Element& root) { Draw(root); });
    runtime_->StartScene();
}

void SdlAppHost::UpdateSizes() {
    int w = 0, h = 0;
    window_->WindowSize(w, h);
    translator_->SetWindowSize(w, h);
    viewport_ = window_->DrawViewport();
}

bool SdlAppHost::NeedsFrame() const {
    if (frames_ == 0 || forceRedraw_ || framesAfterInput_ > 0) return true;
    if (translator_->paused()) return false;
    return runtime_->HasPendingRoutines() || gyroscope_->Enabled() || Runtime::SceneRevision() != drawnRevision_ ||
           (gSplashFinished && closeAfterFrames_ > 0);
}

void SdlAppHost::Loop() {
    while (!translator_->quitRequested()) {
        inputQueued_ = WaitForEvents();
        if (!gSplashFinished && frames_ > 0 && Now() >= kSplashSeconds) FinishSplash();
        if (inputQueued_ || (NeedsFrame() && Now() >= nextFrameDue_)) RunFrame();
        translator_->DeliverNotices();
    }
}

bool SdlAppHost::WaitForEvents() {
    // Sleep until an event comes or the next frame (or the end of the splash) is due.
    double deadline = NeedsFrame() ? nextFrameDue_ : -1;
    if (!gSplashFinished && frames_ > 0) deadline = deadline < 0 ? kSplashSeconds : std::min(deadline, kSplashSeconds);
    SDL_Event event;
    bool got;
    if (deadline < 0) {
        got = SDL_WaitEvent(&event) != 0;
    } else {
        const double wait = std::max(0.0, deadline - Now());
        got = SDL_WaitEventTimeout(&event, static_cast<int>(wait * 1000.0 + 0.999)) != 0;
    }
    bool input = false;
    while (got) {
        const auto outcome = translator_->Handle(event);
        input = input || outcome.input;
        if (outcome.redraw) {
            UpdateSizes();
            forceRedraw_ = true;
        }
        got = SDL_PollEvent(&event) != 0;
    }
    return input;
}

void SdlAppHost::RunFrame() {
    const double now = Now();
    // After an idle spell the first step is one nominal frame, so a fade that a click starts
    // does not jump to its end.
    const double dt = continuous_ ? std::clamp(now - lastFrame_, 0.0, 0.1) : kFramePeriod;
    drewThisFrame_ = false;
    runtime_->Frame(now, static_cast<float>(dt));
    if (drewThisFrame_) SDL_RenderPresent(window_->renderer());
    ++frames_;
    if (frames_ == 1) Trace("samples-loaded");
    if (inputQueued_) framesAfterInput_ = 2;
    if (framesAfterInput_ > 0) --framesAfterInput_;
    lastFrame_ = now;
    nextFrameDue_ = now + kFramePeriod;
    continuous_ = NeedsFrame();
    translator_->SyncTextInput();
    AfterFrameHooks();
}

void SdlAppHost::AfterFrameHooks() {
    if (!gSplashFinished) return;
    if (!inputOpenTraced_) {
        // BlockInputDuringSplash opened input in this frame's update.
        inputOpenTraced_ = true;
        Trace("input-open");
    }
    if (closeAfterFrames_ > 0 && --closeAfterFrames_ == 0) {
        if (const char* shot = std::getenv("KEYVORA_TEST_SCREENSHOT"))
            SdlScreenCapture::SavePng(capture_->CaptureScreen(), shot);
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(window_->window());
        SDL_PushEvent(&close);
    }
}

void SdlAppHost::FinishSplash() {
    gSplashFinished = true;
    forceRedraw_ = true;
}

void SdlAppHost::Draw(const Element& root) {
    if (!gSplashFinished) {
        // Drawing the scene under the splash warms the picture and text caches for the first frame.
        renderer_->Draw(root, viewport_);
        renderer_->DrawSplash(viewport_);
        drawnRevision_ = Runtime::SceneRevision();
        forceRedraw_ = false;
        drewThisFrame_ = true;
        return;
    }
    if (forceRedraw_ || Runtime::SceneRevision() != drawnRevision_) Render(root);
}

void SdlAppHost::Render(const Element& root) {
    renderer_->Draw(root, viewport_);
    drawnRevision_ = Runtime::SceneRevision();
    forceRedraw_ = false;
    drewThisFrame_ = true;
}

void SdlAppHost::EnsureDrawn() {
    if (!drewThisFrame_ || !gSplashFinished) Render(runtime_->Root());
}

}  // namespace kv
