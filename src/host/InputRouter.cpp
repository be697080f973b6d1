// Input routing: the frame's pointer and key state, presses followed to their release, text to the focused field.
#include "host/InputRouter.h"

#include <algorithm>

#include "host/Component.h"
#include "host/Element.h"
#include "host/InputField.h"
#include "host/PanelGroup.h"
#include "host/Selectable.h"

namespace kv {

namespace {
// Host events wait in one queue until ProcessQueued, which first moves the pointer and key state
// on by a frame and then takes the events in order. A pointer event updates the polled state and
// is then delivered: the control pressed is remembered by pointer id, so drags and the release
// reach it wherever the pointer has gone. Tracking goes on while the input gate is closed, but new
// presses and text are then not delivered. Controls and gate parts are held as plain pointers, so
// they must be forgotten here before they are destroyed.
Selectable* ControlFor(Element* hit) {
    for (Element* e = hit; e; e = e->parent())
        if (auto* control = dynamic_cast<Selectable*>(e)) return control;
    return nullptr;
}

// Depth first, last child first, and children before their parent, so the top-most match wins. An
// inactive element or a group that does not block raycasts hides its whole subtree from the
// search. Children are tried even when the point lies outside their parent's rectangle.
Element* HitIn(const Element& element, Point point) {
    if (!element.activeSelf()) return nullptr;
    if (auto* group = dynamic_cast<const PanelGroup*>(&element); group && !group->blocksRaycasts()) return nullptr;
    for (size_t i = element.childCount(); i-- > 0;)
        if (Element* hit = HitIn(*element.child(i), point)) return hit;
    if (element.raycastTarget() && element.WorldRect().Contains(point)) return const_cast<Element*>(&element);
    return nullptr;
}
}  // namespace

void InputRouter::QueuePointer(const PointerEvent& event) { queue_.emplace_back(event); }
void InputRouter::QueueText(const TextEvent& event) { queue_.emplace_back(event); }
void InputRouter::QueueKey(const KeyEvent& event) { queue_.emplace_back(event); }

Element* InputRouter::HitTest(Point point) const { return HitIn(root_, point); }

void InputRouter::ForgetGatePart(const Component* component) {
    if (gateDispatcher_ == component) gateDispatcher_ = nullptr;
    if (gateModule_ == component) gateModule_ = nullptr;
}

bool InputRouter::InputGateOpen() const {
    return (!gateDispatcher_ || gateDispatcher_->enabled()) && (!gateModule_ || gateModule_->enabled());
}

void InputRouter::ProcessQueued() {
    BeginPointerFrame();
    BeginKeyFrame();
    std::deque<std::variant<PointerEvent, TextEvent, KeyEvent>> events;
    // Taking the queue away first means that events queued by a handler wait for the next frame
    // instead of growing the list being walked.
    events.swap(queue_);
    for (const auto& event : events) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            // Tracked before delivery, so a control's handler that polls the pointers already sees
            // this event.
            TrackPointer(*pointer);
            DeliverPointer(*pointer);
        } else if (const auto* text = std::get_if<TextEvent>(&event)) {
            DeliverText(*text);
        } else {
            TrackKey(std::get<KeyEvent>(event));
        }
    }
}

void InputRouter::BeginKeyFrame() {
    down_.reset();
    // Releases held back last frame come out now: a key tapped within one frame reads as down and
    // held in that frame, then as up and no longer held in the next.
    up_ = upPending_;
    held_ &= ~upPending_;
    upPending_.reset();
}

void InputRouter::TrackKey(const KeyEvent& event) {
    const size_t key = Index(event.key);
    if (event.kind == KeyEvent::Kind::Down) {
        // Repeats of a held key are no new press, and while a field has the focus keys do not
        // count as presses. Releases are not filtered, so a key held since before the focus can
        // still come up.
        if (held_[key] || focusedField_) return;
        held_[key] = true;
        down_[key] = true;
        up_[key] = false;
    } else if (held_[key]) {
        if (down_[key]) {
            upPending_[key] = true;
        } else {
            held_[key] = false;
            up_[key] = true;
        }
    }
}

void InputRouter::BeginPointerFrame() {
    mouseDownThisFrame_ = false;
    // Runs before the pending ends are promoted below; otherwise a promoted touch would be erased
    // before its end could be read. The mouse stays listed between clicks.
    std::erase_if(pointers_, [](const PointerState& p) {
        return !p.isMouse && (p.phase == Touch::Phase::Ended || p.phase == Touch::Phase::Canceled);
    });
    for (PointerState& p : pointers_) {
        if (p.endPending) {
            p.phase = Touch::Phase::Ended;
            p.endPending = false;
        } else if (p.phase == Touch::Phase::Began || p.phase == Touch::Phase::Moved) {
            p.phase = Touch::Phase::Stationary;
        }
    }
}

void InputRouter::TrackPointer(const PointerEvent& event) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const PointerState& p) { return p.pointerId == event.pointerId; });
    if (it == pointers_.end()) {
        pointers_.push_back(PointerState{event.pointerId, event.isMouse, event.position, Touch::Phase::Began, false, false});
        it = pointers_.end() - 1;
    }
    PointerState& p = *it;
    p.position = event.position;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            p.down = true;
            p.phase = Touch::Phase::Began;
            p.endPending = false;
            if (event.isMouse) mouseDownThisFrame_ = true;
            break;
        case PointerEvent::Kind::Move:
            // A touch that begins and moves in one frame stays reported as began, so that its
            // start is not missed.
            if (p.phase != Touch::Phase::Began) p.phase = Touch::Phase::Moved;
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel: {
            p.down = false;
            const auto ended = event.kind == PointerEvent::Kind::Up ? Touch::Phase::Ended : Touch::Phase::Canceled;
            // A touch that began in this frame is still reported as began; it ends in the next.
            if (p.phase == Touch::Phase::Began && !p.isMouse)
                p.endPending = true;
            else
                p.phase = ended;
            break;
        }
    }
}

void InputRouter::DeliverPointer(const PointerEvent& event) {
    auto pressed = presses_.find(event.pointerId);
    Selectable* control = pressed != presses_.end() ? pressed->second : nullptr;
    switch (event.kind) {
        case PointerEvent::Kind::Down: {
            // A second press of a pointer that never came up: the old control is released as if
            // outside, so it is not left pressed.
            if (control) {
                presses_.erase(pressed);
                control->OnPointerUp(event.position, false);
            }
            if (!InputGateOpen()) return;
            Selectable* target = ControlFor(HitTest(event.position));
            // A press anywhere else, empty space included, ends the edit, and does so before the
            // new target hears of its press.
            if (focusedField_ && static_cast<Selectable*>(focusedField_) != target) focusedField_->EndEdit();
            if (target && target->IsInteractable()) {
                // Recorded before the call, so that if the handler removes the control,
                // ForgetControl finds the entry and drops it.
                presses_[event.pointerId] = target;
                target->OnPointerDown(event.position);
            }
            break;
        }
        case PointerEvent::Kind::Move:
            if (control) control->OnPointerDrag(event.position);
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel: {
            if (!control) return;
            // Removed before the control is called, as its handler may change the presses. The
            // release is sent even if the gate has closed since the press, but then counts as
            // outside.
            presses_.erase(pressed);
            const bool inside = event.kind == PointerEvent::Kind::Up && InputGateOpen() &&
                                ControlFor(HitTest(event.position)) == control;
            control->OnPointerUp(event.position, inside);
            break;
        }
    }
}

void InputRouter::DeliverText(const TextEvent& event) {
    if (!focusedField_ || !InputGateOpen()) return;
    switch (event.kind) {
        case TextEvent::Kind::Text:
            focusedField_->InsertText(event.text);
            break;
        case TextEvent::Kind::Backspace:
            focusedField_->Backspace();
            break;
        case TextEvent::Kind::Enter:
        case TextEvent::Kind::FocusLost:
            focusedField_->EndEdit();
            break;
    }
}

void InputRouter::SetFocus(InputField* field) {
    if (focusedField_ == field) return;
    InputField* previous = focusedField_;
    // Switched before the old field ends its edit: the FocusEnded it sends back then no longer
    // matches and cannot clear the new focus.
    focusedField_ = field;
    if (previous) previous->EndEdit();
}

void InputRouter::FocusEnded(const InputField* field) {
    if (focusedField_ == field) focusedField_ = nullptr;
}

void InputRouter::ForgetControl(const Selectable* control) {
    // Several pointers may hold the same control; their later drags and releases find no entry and
    // are ignored.
    std::erase_if(presses_, [control](const auto& entry) { return entry.second == control; });
    if (focusedField_ && static_cast<const Selectable*>(focusedField_) == control) focusedField_ = nullptr;
}

}  // namespace kv
