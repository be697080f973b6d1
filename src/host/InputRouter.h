// Pointer and text routing of one runtime: hit testing, presses on controls, the focused field, the input gate.
#pragma once

#include <deque>
#include <map>
#include <variant>
#include <vector>

#include "host/Input.h"
#include "host/PointerEvent.h"

namespace kv {

class Component;
class Element;
class InputField;
class Selectable;

// Events queued by the host are delivered in the frame's input phase, in the order queued. A press
// goes to the control under it, its drags and its release follow that control; text goes to the
// focused input field. Input reads the pointer state of the frame from here.
class InputRouter {
public:
    // Hit tests run over the tree below `root`.
    explicit InputRouter(const Element& root) : root_(root) {}
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    void QueuePointer(const PointerEvent& event);
    void QueueText(const TextEvent& event);
    // The input phase: delivers every queued event.
    void ProcessQueued();

    // The top-most element under the point that takes presses, or null.
    Element* HitTest(Point point) const;

    // Touch state of the current frame, for Input. Mouse and touch pointers alike; a touch that
    // went down and up within one frame is reported as began in that frame and ended in the next.
    struct PointerState {
        int pointerId = 0;
        bool isMouse = true;
        Point position;
        Touch::Phase phase = Touch::Phase::Began;
        bool down = false;
        bool endPending = false;
    };
    const std::vector<PointerState>& Pointers() const { return pointers_; }
    bool MouseDownThisFrame() const { return mouseDownThisFrame_; }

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

private:
    void BeginPointerFrame();
    void TrackPointer(const PointerEvent& event);
    void DeliverPointer(const PointerEvent& event);
    void DeliverText(const TextEvent& event);

    const Element& root_;
    std::deque<std::variant<PointerEvent, TextEvent>> queue_;
    std::vector<PointerState> pointers_;
    std::map<int, Selectable*> presses_;
    bool mouseDownThisFrame_ = false;
    InputField* focusedField_ = nullptr;
    const Component* gateDispatcher_ = nullptr;
    const Component* gateModule_ = nullptr;
};

}  // namespace kv
