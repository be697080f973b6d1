// Turns SDL events into the runtime's input (pointers in canvas points, keys, text editing) and the
// app notices (quit, focus, pause), and keeps SDL's text input on while a field is edited.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <SDL.h>

#include "host/sdl/CanvasViewport.h"

namespace kv {

class Runtime;

class SdlEventTranslator {
public:
    // What the host has to do after an event.
    struct Outcome {
        bool input = false;   // input was queued: run a frame now
        bool redraw = false;  // the window's contents were lost or its size changed
    };

    explicit SdlEventTranslator(Runtime& runtime);

    // The window's size in the units of mouse coordinates (SDL_GetWindowSize).
    void SetWindowSize(int width, int height);
    const CanvasViewport& viewport() const { return viewport_; }

    // Maps an event's SDL timestamp (milliseconds of SDL_GetTicks) to the app's clock, so that
    // each press is judged by when it happened; unset, input takes the time of the frame that
    // delivers it.
    using EventClock = std::function<double(uint32_t timestamp)>;
    void SetEventClock(EventClock clock) { eventClock_ = std::move(clock); }

    Outcome Handle(const SDL_Event& event);

    // The notices collected since the last call, delivered in order. The host calls this after
    // the frame that took the same batch's input, so an edit ended by a focus loss is in the
    // stores before they are saved.
    void DeliverNotices();
    bool quitRequested() const { return quit_; }
    bool paused() const { return paused_; }

    // Starts SDL's text input (and places the IME over the field) while an input field is
    // focused, and stops it otherwise.
    void SyncTextInput();

private:
    struct Notice {
        enum class Kind { Quit, Focus, Pause } kind;
        bool flag = false;
    };

    Outcome HandleWindowEvent(const SDL_WindowEvent& event);
    Outcome Pointer(PointerEvent::Kind kind, int pointerId, bool isMouse, float windowX, float windowY);
    Outcome Text(TextEvent::Kind kind, const char* text = "");
    // The clipboard's text, typed into the field being edited.
    Outcome Paste();
    Outcome HandleKey(const SDL_KeyboardEvent& event);
    void Quit();
    void Pause(bool paused);
    int FingerId(SDL_FingerID finger, bool release);

    Runtime& runtime_;
    EventClock eventClock_;
    // The time of the event being handled, on the app's clock.
    std::optional<double> eventTime_;
    CanvasViewport viewport_;
    std::vector<Notice> notices_;
    std::map<SDL_FingerID, int> fingers_;
    bool quit_ = false;
    bool paused_ = false;
    bool mouseDown_ = false;
    bool textInputOn_ = false;
};

}  // namespace kv
