// The browser's driver of the windowed host, and what the page may ask of the running app.
#include "host/web/WebApp.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <sstream>

#include "host/runtime/Element.h"
#include "host/runtime/RedrawPolicy.h"
#include "host/runtime/PanelGroup.h"
#include "host/Platform.h"
#include "host/runtime/Runtime.h"
#include "host/SoundClip.h"
#include "host/sdl/SdlAppHost.h"
#include "host/runtime/InputField.h"
#include "host/web/WebDataLock.h"
#include "host/web/WebPage.h"
#include "host/web/WebServices.h"
#include "host/web/WebSoundOutput.h"
#include "host/web/WebTextInput.h"

namespace {

// Where the data folder and the preloaded assets are in the app's file system.
constexpr const char* kDataFolder = "/data";

EM_JS_DEPS(keyvora_web_app, "$stringToNewUTF8,$UTF8ToString");

// A wait shorter than this is spent in animation frames; a longer one pauses the loop.
constexpr double kLongestFrameWait = 2 * kv::RedrawPolicy::kFramePeriod;

kv::SceneBuilder gBuildScene;
std::function<void()> gSaveStores;
std::unique_ptr<kv::SdlAppHost> gHost;
bool gInputOpen = false;
bool gStoodDown = false;  // another tab has the data: this one runs no more
// The browser's frames stop while the app has nothing to do: the main loop pauses, and an event
// that SDL queues, a change that the page reports or the next due time starts it again.
bool gLoopPaused = false;
long gTimerGeneration = 0;  // the due-time timer of an earlier pause is stale

// The data folder is an IndexedDB file system, read in before the app starts.
EM_JS(void, keyvora_mount_data, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (error) => {
        if (error) {
            // What the storage holds must not be overwritten by a fresh start's files.
            console.warn("keyvora: the browser's storage could not be read; this visit's progress is not kept:", error);
            Module.keyvoraSaves.off = true;
            Module.keyvoraNotice("WEB.STORAGE.UNREADABLE");
        }
        _keyvora_data_ready();
    });
});

// The page's view of the app, for its tests and benchmarks: an element's rect in CSS pixels of
// the canvas, and the element tree's text dump.
EM_JS(void, keyvora_offer_page_api, (), {
    const call = (name, path) => {
        const text = stringToNewUTF8(path);
        const result = UTF8ToString(Module["_" + name](text));
        _free(text);
        return result;
    };
    Module.keyvoraRect = (path) => {
        const found = call("keyvora_element_rect", path);
        if (!found) return null;
        const r = JSON.parse(found);
        const canvas = Module.canvas;
        const bounds = canvas.getBoundingClientRect();
        const scale = bounds.width / canvas.width;
        return {x: bounds.left + r.x * scale, y: bounds.top + r.y * scale, w: r.w * scale, h: r.h * scale, shown: r.shown};
    };
    Module.keyvoraDump = () => UTF8ToString(_keyvora_dump());
    // What the page changes for the app outside its events (a download arrived) runs a frame.
    Module.keyvoraWake = () => _keyvora_wake();
    // A hidden page gets no more animation frames, so the pass that saves on the pause runs here,
    // after SDL's own listener has queued the change.
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") _keyvora_page_hidden();
    });
});

void Stop() {
    emscripten_cancel_main_loop();
    gHost->Quit();
    gHost.reset();
}

void ResumeLoop() {
    if (!gLoopPaused || gStoodDown) return;
    gLoopPaused = false;
    emscripten_resume_main_loop();
}

void ResumeWhenDue(void* generation) {
    if (reinterpret_cast<intptr_t>(generation) == gTimerGeneration) ResumeLoop();
}

int ResumeOnEvent(void*, SDL_Event*) {
    ResumeLoop();
    return 0;
}

// Keeps the animation frames coming while a frame is due soon, else pauses until the next due time
// (or until an event, when nothing is due).
void PauseWhileIdle() {
    const auto wait = gHost->WaitSeconds();
    if (wait && *wait < kLongestFrameWait) return;
    emscripten_pause_main_loop();
    gLoopPaused = true;
    ++gTimerGeneration;
    if (wait)
        emscripten_async_call(&ResumeWhenDue, reinterpret_cast<void*>(static_cast<intptr_t>(gTimerGeneration)),
                              static_cast<int>(*wait * 1000.0 + 0.999));
}

void Pass(void*) {
    gHost->PollEvents();
    const auto step = gHost->Iterate();
    if (!gInputOpen && kv::SdlAppHost::SplashFinished()) {
        gInputOpen = true;
        kv::WebPage::Milestone("input-open");
    }
    if (step != kv::SdlAppHost::Step::Continue) {
        Stop();
        return;
    }
    if (gHost->runtime()) kv::WebTextInput::Sync(*gHost->runtime(), gHost->viewport());
    PauseWhileIdle();
}

// Each clip played is a milestone, as "note:Audio/Notes/Piano/C4".
void ReportClips() {
    auto* sound = dynamic_cast<kv::WebSoundOutput*>(&kv::Platform::Sound());
    if (!sound) return;
    sound->SetPlayedObserver([](const kv::SoundClip& clip) { kv::WebPage::Milestone("note:" + clip.path); });
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void keyvora_data_owned() { keyvora_mount_data(kDataFolder); }

EMSCRIPTEN_KEEPALIVE void keyvora_data_ready() {
    kv::SdlAppOptions options;
    options.dataDir = kDataFolder;
    gHost = std::make_unique<kv::SdlAppHost>(options, gBuildScene, &kv::MakeWebServices);
    if (gHost->Init() != kv::SdlAppHost::Step::Continue) {
        gHost.reset();
        return;
    }
    kv::WebPage::Milestone("first-frame");
    ReportClips();
    keyvora_offer_page_api();
    kv::WebTextInput::Install();
    SDL_AddEventWatch(&ResumeOnEvent, nullptr);
    emscripten_set_main_loop_arg(&Pass, nullptr, 0, false);
}

EMSCRIPTEN_KEEPALIVE void keyvora_wake() {
    if (!gHost || gStoodDown) return;
    gHost->ChangedOutside();
    ResumeLoop();
}

EMSCRIPTEN_KEEPALIVE void keyvora_page_hidden() {
    if (!gHost || gStoodDown) return;
    Pass(nullptr);
    kv::WebPage::SaveNow();
}

EMSCRIPTEN_KEEPALIVE void keyvora_save_stores() {
    if (gHost && gSaveStores) gSaveStores();
}

// Another tab takes the data: no more frames here, and the stores written for the last copy.
EMSCRIPTEN_KEEPALIVE void keyvora_stand_down() {
    if (!gHost || gStoodDown) return;
    gStoodDown = true;
    emscripten_pause_main_loop();
    keyvora_save_stores();
}

// Whether the point (in the canvas's pixels) lies on an input field that takes presses.
EMSCRIPTEN_KEEPALIVE int keyvora_input_field_at(float x, float y) {
    if (!gHost || !gHost->runtime() || gStoodDown) return 0;
    const kv::Point point = gHost->viewport().ToCanvas({x, y});
    for (const kv::Element* hit = gHost->runtime()->HitTest(point); hit; hit = hit->parent())
        if (const auto* field = dynamic_cast<const kv::InputField*>(hit)) return field->IsInteractable() ? 1 : 0;
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char* keyvora_element_rect(const char* path) {
    static std::string answer;
    answer.clear();
    const kv::Element* element = gHost && gHost->runtime() ? gHost->runtime()->Root().Find(path) : nullptr;
    if (!element) return answer.c_str();
    const auto& viewport = gHost->viewport();
    const kv::Rect rect = element->WorldRect();
    const kv::Point topLeft = viewport.ToTarget({rect.x, rect.y});
    std::ostringstream out;
    out << "{\"x\":" << topLeft.x << ",\"y\":" << topLeft.y << ",\"w\":" << rect.width * viewport.scale
        << ",\"h\":" << rect.height * viewport.scale << ",\"shown\":" << (IsShown(*element) ? "true" : "false")
        << "}";
    answer = out.str();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* keyvora_dump() {
    static std::string answer;
    std::ostringstream out;
    if (gHost && gHost->runtime()) gHost->runtime()->Root().Dump(out);
    answer = out.str();
    return answer.c_str();
}

}  // extern "C"

namespace kv {

void StartWebApp(SceneBuilder buildScene, std::function<void()> saveStores) {
    gBuildScene = std::move(buildScene);
    gSaveStores = std::move(saveStores);
    WebPage::Install();
    WebDataLock::Claim();
}

}  // namespace kv
