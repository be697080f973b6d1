// Input routing of one runtime: hit testing, presses on controls, the focused field, keys, the input gate.
#pragma once

#include <bitset>
#include <deque>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "host/runtime/Input.h"
#include "host/runtime/InputRest.h"
#include "host/runtime/PointerEvent.h"

namespace kv {

class Component;
class Element;
class InputField;
class Selectable;

// Events queued by the host are delivered in the frame's input phase, in the order queued. A press
// goes to the control under it, its drags and its release follow that control; text goes to the
// focused input field; keys are kept as the frame's key state. Input reads the pointer and key
// state of the frame from here.
class InputRouter {
public:
    // Hit tests run over the tree below `root`.
    explicit InputRouter(const Element& root) : root_(root) {}
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // `time` is when the event happened, in seconds on the app's clock; unset, it is the clock of
    // the frame that delivers it. Presses are judged by it against the rest of input.
    void QueuePointer(const PointerEvent& event, std::optional<double> time = {});
    void QueueText(const TextEvent& event);
    void QueueKey(const KeyEvent& event, std::optional<double> time = {});
    // The input phase of the frame whose clock is `frameTime`: delivers every queued event.
    void ProcessQueued(double frameTime);

    // The top-most element under the point that takes presses, or null.
    Element* HitTest(Point point) const;

    // Touch state of the current frame, for Input. Mouse and touch pointers alike; a touch that
    // went down and up within one frame is reported as began in that frame and ended in the next.
    // A pointer whose press fell in the rest of input is tracked but reaches nothing (not
    // admitted), so Input does not report it either.
    struct PointerState {
        int pointerId = 0;
        bool isMouse = true;
        Point position;
        Touch::Phase phase = Touch::Phase::Began;
        bool down = false;
        bool endPending = false;
        bool admitted = true;
    };
    const std::vector<PointerState>& Pointers() const { return pointers_; }
    bool MouseDownThisFrame() const { return mouseDownThisFrame_; }

    // Key state of the current frame. A key that went down and up within one frame is reported as
    // down in that frame and up in the next, so a quick tap is never missed. A key pressed while a
    // field is being edited types there and is not reported; no key is while the gate is closed.
    bool KeyHeld(Key key) const { return InputGateOpen() && held_[Index(key)]; }
    bool KeyDownThisFrame(Key key) const { return InputGateOpen() && down_[Index(key)]; }
    bool KeyUpThisFrame(Key key) const { return InputGateOpen() && up_[Index(key)]; }

    // The input field being edited, if any. A field that gains focus ends the edit of the one before.
    InputField* FocusedInputField() const { return focusedField_; }
    void SetFocus(InputField* field);
    // The field's edit ended: it is no longer the focused one.
    void FocusEnded(const InputField* field);
    // A control going away: its presses and its focus are dropped.
    void ForgetControl(const Selectable* control);

    // Whether presses and text reach the controls: both the dispatcher and its input module are
    // enabled. Either left null counts as enabled, so input flows when they are not placed.
    void SetInputDispatcher(const Component* dispatcher) { gateDispatcher_ = dispatcher; }
    void SetInputModule(const Component* module) { gateModule_ = module; }
    // Clears the gate's slot that holds the component, if any.
    void ForgetGatePart(const Component* component);
    bool InputGateOpen() const;

    // Starts the rest of input after a change of screen (see InputRest): from `now`, presses and
    // keys reach nothing until every pointer has been up for `seconds`.
    void Rest(double now, double seconds) { rest_.Begin(now, seconds); }
    bool Resting() const { return rest_.resting(); }
    // The earliest time a press is taken; +infinity while a pointer is held during the rest.
    double RestEndsAt() const;

private:
    void BeginPointerFrame();
    // Tracks the event; whether its pointer's press reaches the controls.
    bool TrackPointer(const PointerEvent& event, double time);
    void DeliverPointer(const PointerEvent& event, bool admitted);
    bool AnyPointerDown() const;
    void DeliverText(const TextEvent& event);
    void BeginKeyFrame();
    void TrackKey(const KeyEvent& event, double time);
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    const Element& root_;
    struct Queued {
        std::variant<PointerEvent, TextEvent, KeyEvent> event;
        std::optional<double> time;
    };
    std::deque<Queued> queue_;
    std::vector<PointerState> pointers_;
    std::map<int, Selectable*> presses_;
    bool mouseDownThisFrame_ = false;
    using KeySet = std::bitset<kKeyCount>;
    KeySet held_, down_, up_;
    KeySet upPending_;  // released in the frame they went down in; reported up in the next
    InputField* focusedField_ = nullptr;
    const Component* gateDispatcher_ = nullptr;
    const Component* gateModule_ = nullptr;
    InputRest rest_;
};

}  // namespace kv
