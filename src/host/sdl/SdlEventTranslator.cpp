// SDL events to runtime input and app notices.
#include "host/sdl/SdlEventTranslator.h"

#include <cmath>
#include <optional>

#include "host/runtime/InputField.h"
#include "host/runtime/Runtime.h"
#include "host/sdl/SdlDeleter.h"

namespace kv {

SdlEventTranslator::SdlEventTranslator(Runtime& runtime) : runtime_(runtime) {
    // Desktop SDL starts with text input on; it belongs to the focused field only.
    SDL_StopTextInput();
}

// Input arrives in window coordinates, so this viewport is fitted to the window size and not to
// the drawing area.
void SdlEventTranslator::SetWindowSize(int width, int height) {
    viewport_ = CanvasViewport::Fit(static_cast<float>(width), static_cast<float>(height));
}

// Turns one event into queued runtime input, a stored notice or nothing. The result's first flag
// says that input was queued, the second that the window must be redrawn; an empty result means
// neither.
SdlEventTranslator::Outcome SdlEventTranslator::Handle(const SDL_Event& event) {
    using Kind = PointerEvent::Kind;
    // Cleared for each event, so without a clock the input carries no time instead of an earlier
    // event's.
    eventTime_.reset();
    if (eventClock_) eventTime_ = eventClock_(event.common.timestamp);
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Quit();
            return {};
        case SDL_APP_WILLENTERBACKGROUND:
            Pause(true);
            return {};
        case SDL_APP_DIDENTERFOREGROUND:
            Pause(false);
            // The picture may have been lost in the background, so a redraw is asked for even when
            // the pause state did not change.
            return {false, true};
        case SDL_WINDOWEVENT:
            return HandleWindowEvent(event.window);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches come as finger events; SDL's mouse copies of them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return {};
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Only changes of the button count: a second press without a release, or a release
            // whose press was not seen, is dropped.
            if (down == mouseDown_) return {};
            mouseDown_ = down;
            // The mouse is pointer 0; fingers are numbered from 1, so the two cannot collide.
            return Pointer(down ? Kind::Down : Kind::Up, 0, true, static_cast<float>(event.button.x),
                           static_cast<float>(event.button.y));
        }
        case SDL_MOUSEMOTION:
            // Movement matters only during a drag, so the pointer moving over the window with no
            // button held queues nothing and wakes no frame.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return {};
            return Pointer(Kind::Move, 0, true, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse of the mouse case above: finger events that SDL makes from the mouse are
            // dropped, or one click would press twice.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down
                              : event.type == SDL_FINGERUP ? Kind::Up
                                                           : Kind::Move;
            // A move or release of a finger whose press was not seen is ignored; FingerId would
            // otherwise give it a number.
            if (kind != Kind::Down && !fingers_.count(event.tfinger.fingerId)) return {};
            const int id = FingerId(event.tfinger.fingerId, kind == Kind::Up);
            // SDL gives finger positions as fractions of the window, so 0.5 on a window 450 wide
            // becomes 225 before the conversion to the canvas.
            return Pointer(kind, id, false, event.tfinger.x * viewport_.targetWidth,
                           event.tfinger.y * viewport_.targetHeight);
        }
        case SDL_TEXTINPUT:
            return Text(TextEvent::Kind::Text, event.text.text);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key);
        default:
            return {};
    }
}

namespace {
// The app's key at a physical key position; nothing for keys the app does not read.
std::optional<Key> KeyAt(SDL_Scancode code) {
    // SDL numbers its letter scancodes in a row, and this relies on Key doing the same from A to
    // Z: SDL_SCANCODE_C is 2 after A and gives the key 2 after Key::A.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    switch (code) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        // SDL reports Android's back button with this code.
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Apostrophe;
        default:
            return std::nullopt;
    }
}
}  // namespace

// One press can queue both a key and an edit. Keys go by physical position, so they stay put on
// any keyboard layout, while edits go by the symbol the layout gives.
SdlEventTranslator::Outcome SdlEventTranslator::HandleKey(const SDL_KeyboardEvent& event) {
    Outcome outcome;
    const bool down = event.type == SDL_KEYDOWN;
    // The key first: a key that ends an edit still finds the field being edited, and so types.
    if (const auto key = KeyAt(event.keysym.scancode); key && !(down && event.repeat)) {
        // Auto-repeat is filtered out for keys only; a held Backspace still reaches the switch
        // below and goes on deleting.
        runtime_.QueueKey(KeyEvent{down ? KeyEvent::Kind::Down : KeyEvent::Kind::Up, *key}, eventTime_);
        outcome.input = true;
    }
    // Edits happen on the press, so a release ends here and one keystroke does not edit twice.
    if (!down) return outcome;
    switch (event.keysym.sym) {
        case SDLK_BACKSPACE:
            return Text(TextEvent::Kind::Backspace);
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return Text(TextEvent::Kind::Enter);
        case SDLK_v:
            // Paste: the clipboard's text is typed, within the field's rules like any other.
            if ((event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) && runtime_.FocusedInputField()) return Paste();
            return outcome;
        default:
            return outcome;
    }
}

SdlEventTranslator::Outcome SdlEventTranslator::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Quit();
            return {};
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Focus, pause and quit are stored and not passed on at once, so they reach the
            // runtime from DeliverNotices, after the frame.
            notices_.push_back({Notice::Kind::Focus, true});
            return {};
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            Outcome outcome;
            // The field being edited is told through the text queue, in order with what was typed
            // before it.
            if (runtime_.FocusedInputField()) outcome = Text(TextEvent::Kind::FocusLost);
            notices_.push_back({Notice::Kind::Focus, false});
            return outcome;
        }
        // A browser reports its page going hidden or shown again (another tab, the phone's home
        // screen) as the window's visibility.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimising may send both events; Pause ignores the second, so the runtime hears of
            // it once.
            Pause(true);
            return {};
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            Pause(false);
            return {false, true};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The new size applies at once, so pointer events later in the same batch are
            // converted with it.
            SetWindowSize(event.data1, event.data2);
            return {false, true};
        case SDL_WINDOWEVENT_EXPOSED:
            return {false, true};
        default:
            return {};
    }
}

SdlEventTranslator::Outcome SdlEventTranslator::Pointer(PointerEvent::Kind kind, int pointerId, bool isMouse,
                                                        float windowX, float windowY) {
    PointerEvent e;
    e.kind = kind;
    e.pointerId = pointerId;
    e.isMouse = isMouse;
    // Converted when the event is queued, with the viewport of that moment, so a resize before the
    // next frame does not shift a press already made.
    e.position = viewport_.ToCanvas({windowX, windowY});
    runtime_.QueuePointer(e, eventTime_);
    return {true, false};
}

SdlEventTranslator::Outcome SdlEventTranslator::Text(TextEvent::Kind kind, const char* text) {
    TextEvent e;
    e.kind = kind;
    e.text = text;
    runtime_.QueueText(e);
    return {true, false};
}

// SDL allocates the clipboard text for its caller, so the owner frees it with SDL_free on return.
// A null result is typed as empty text.
SdlEventTranslator::Outcome SdlEventTranslator::Paste() {
    const OwnedSdlString clipboard(SDL_GetClipboardText());
    return Text(TextEvent::Kind::Text, clipboard ? clipboard.get() : "");
}

// Closing the window can be followed by SDL_QUIT; the flag makes both into a single notice.
void SdlEventTranslator::Quit() {
    if (quit_) return;
    quit_ = true;
    notices_.push_back({Notice::Kind::Quit});
}

// Notices go out only on a change, so repeated hide or show events do not reach the runtime.
void SdlEventTranslator::Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    notices_.push_back({Notice::Kind::Pause, paused});
}

// Maps SDL's arbitrary finger ids to small, stable numbers. With 1 and 3 held, a new finger gets
// 2, and keeps it until it lifts.
int SdlEventTranslator::FingerId(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    int id = 0;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The smallest number from 1 that no finger on the screen holds.
        for (id = 1;; ++id) {
            bool taken = false;
            for (const auto& [f, n] : fingers_) taken = taken || n == id;
            if (!taken) break;
        }
        it = fingers_.emplace(finger, id).first;
    }
    // The entry goes only after its number was read, so the release still carries the number of
    // its press, which the next finger may then reuse.
    if (release) fingers_.erase(it);
    return id;
}

void SdlEventTranslator::DeliverNotices() {
    // The list is taken out before delivery: a notice added by a handler lands in the member and
    // waits for the next call, instead of changing the vector being walked.
    const auto notices = std::move(notices_);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    notices_.clear();
    for (const auto& n : notices) {
        switch (n.kind) {
            case Notice::Kind::Quit:
                runtime_.NotifyQuit();
                break;
            case Notice::Kind::Focus:
                runtime_.NotifyFocus(n.flag);
                break;
            case Notice::Kind::Pause:
                runtime_.NotifyPause(n.flag);
                break;
        }
    }
}

// Acts only when focus appears or goes away, so it can run after each frame without restarting
// text input.
void SdlEventTranslator::SyncTextInput() {
    InputField* field = runtime_.FocusedInputField();
    if (field && !textInputOn_) {
        const Rect r = field->WorldRect();
        const Point a = viewport_.ToTarget({r.x, r.y});
        // The size is rounded up so that a fraction of a pixel does not cut the field's edge.
        SDL_Rect rect{static_cast<int>(a.x), static_cast<int>(a.y),
                      static_cast<int>(std::ceil(r.width * viewport_.scale)),
                      static_cast<int>(std::ceil(r.height * viewport_.scale))};
        // Set before text input starts, so that an input method's window or on-screen keyboard can
        // be placed with the field in mind.
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    } else if (!field && textInputOn_) {
        SDL_StopTextInput();
    }
    textInputOn_ = field != nullptr;
}

}  // namespace kv
