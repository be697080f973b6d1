// Input routing: the frame's pointer and key state, presses followed to their release, text to the focused field.
#include "host/runtime/InputRouter.h"

#include <algorithm>
#include <limits>

#include "host/runtime/Component.h"
#include "host/runtime/Element.h"
#include "host/runtime/InputField.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Selectable.h"

namespace kv {

namespace {
// Walks up from the element hit to the nearest control, so a press on a label or icon inside a
// button counts as a press on the button. Null when no ancestor is a control.
Selectable* ControlFor(Element* hit) {
    for (Element* e = hit; e; e = e->parent())
        if (auto* control = dynamic_cast<Selectable*>(e)) return control;
    return nullptr;
}

// Depth first, and children before their parent, so a child that reaches outside its parent's
// rectangle can still be hit. An inactive element, or a panel group that does not block raycasts,
// takes its whole subtree out of the test.
Element* HitIn(const Element& element, Point point) {
    if (!element.activeSelf()) return nullptr;
    if (auto* group = dynamic_cast<const PanelGroup*>(&element); group && !group->blocksRaycasts()) return nullptr;
    // Last child first: a later sibling lies on top of an earlier one.
    for (size_t i = element.childCount(); i-- > 0;)
        if (Element* hit = HitIn(*element.child(i), point)) return hit;
    if (element.raycastTarget() && element.WorldRect().Contains(point)) return const_cast<Element*>(&element);
    return nullptr;
}
}  // namespace

void InputRouter::QueuePointer(const PointerEvent& event, std::optional<double> time) {
    queue_.push_back({event, time});
}
void InputRouter::QueueText(const TextEvent& event) { queue_.push_back({event, {}}); }
void InputRouter::QueueKey(const KeyEvent& event, std::optional<double> time) { queue_.push_back({event, time}); }

Element* InputRouter::HitTest(Point point) const { return HitIn(root_, point); }

// The gate holds plain pointers, so a component must be dropped here before it is destroyed. Its
// slot then counts as enabled.
void InputRouter::ForgetGatePart(const Component* component) {
    if (gateDispatcher_ == component) gateDispatcher_ = nullptr;
    if (gateModule_ == component) gateModule_ = nullptr;
}

bool InputRouter::InputGateOpen() const {
    return (!gateDispatcher_ || gateDispatcher_->enabled()) && (!gateModule_ || gateModule_->enabled());
}

double InputRouter::RestEndsAt() const {
    // While a pointer is held the end is unknown, since its release will start the quiet again.
    if (rest_.resting() && AnyPointerDown()) return std::numeric_limits<double>::infinity();
    return rest_.EndsAt();
}

// Both Begin steps age the last frame's state before new events touch it. Each pointer event is
// tracked before it is delivered, so a control's handler that asks Input already sees it.
void InputRouter::ProcessQueued(double frameTime) {
    BeginPointerFrame();
    BeginKeyFrame();
    std::deque<Queued> events;
    // Taking the queue whole means an event queued by a handler waits for the next frame instead
    // of lengthening this loop.
    events.swap(queue_);
    for (const auto& [event, time] : events) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            const bool admitted = TrackPointer(*pointer, time.value_or(frameTime));
            DeliverPointer(*pointer, admitted);
        } else if (const auto* text = std::get_if<TextEvent>(&event)) {
            DeliverText(*text);
        } else {
            TrackKey(std::get<KeyEvent>(event), time.value_or(frameTime));
        }
    }
}

bool InputRouter::AnyPointerDown() const {
    return std::ranges::any_of(pointers_, [](const PointerState& p) { return p.down; });
}

void InputRouter::BeginKeyFrame() {
    down_.reset();
    // Releases held back last frame are reported now; held_ must be cleared from upPending_ before
    // that is reset.
    up_ = upPending_;
    held_ &= ~upPending_;
    upPending_.reset();
}

// A key that goes down and up in frame 1 is down and held there, up in frame 2 and idle in frame
// 3. The release of a key whose press was refused is ignored, as held_ was not set.
void InputRouter::TrackKey(const KeyEvent& event, double time) {
    const size_t key = Index(event.key);
    if (event.kind == KeyEvent::Kind::Down) {
        // Admits comes last because taking a press ends the rest: a repeat of a held key, or one
        // typed into a field, must not do that.
        if (held_[key] || focusedField_ || !rest_.Admits(time, AnyPointerDown())) return;
        held_[key] = true;
        down_[key] = true;
        // A key released and pressed again within one frame is reported as down only.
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
    // An ended touch was visible for one full frame and goes now. The mouse entry stays, so its
    // position is still known between clicks.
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

// The verdict is reached on Down and kept in the entry, so later moves and the release of a
// refused press return false too. A pointer first seen by a move starts as admitted.
bool InputRouter::TrackPointer(const PointerEvent& event, double time) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const PointerState& p) { return p.pointerId == event.pointerId; });
    if (it == pointers_.end()) {
        pointers_.push_back(
            PointerState{event.pointerId, event.isMouse, event.position, Touch::Phase::Began, false, false});
        it = pointers_.end() - 1;
    }
    PointerState& p = *it;
    p.position = event.position;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            // The pointer itself is left out of the check, as it may still be marked down when its
            // last release did not arrive.
            p.admitted = rest_.Admits(time, std::ranges::any_of(pointers_, [&p](const PointerState& other) {
                                          return &other != &p && other.down;
                                      }));
            // Set for a refused press too, so that holding it keeps the rest from ending.
            p.down = true;
            p.phase = Touch::Phase::Began;
            p.endPending = false;
            if (event.isMouse && p.admitted) mouseDownThisFrame_ = true;
            break;
        case PointerEvent::Kind::Move:
            // A move in the frame of the press must not hide that the touch began.
            if (p.phase != Touch::Phase::Began) p.phase = Touch::Phase::Moved;
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel: {
            p.down = false;
            rest_.Released(time);
            const auto ended = event.kind == PointerEvent::Kind::Up ? Touch::Phase::Ended : Touch::Phase::Canceled;
            // A touch that began in this frame is still reported as began; it ends in the next.
            if (p.phase == Touch::Phase::Began && !p.isMouse)
                p.endPending = true;
            else
                p.phase = ended;
            break;
        }
    }
    return p.admitted;
}

// presses_ ties a pointer to the control it went down on, so drags and the release go there even
// when the pointer has left it.
void InputRouter::DeliverPointer(const PointerEvent& event, bool admitted) {
    auto pressed = presses_.find(event.pointerId);
    Selectable* control = pressed != presses_.end() ? pressed->second : nullptr;
    switch (event.kind) {
        case PointerEvent::Kind::Down: {
            if (control) {
                // Erased before the call, because a handler may change presses_ through
                // ForgetControl. A second Down without a release ends the old press as outside, so
                // it does not act.
                presses_.erase(pressed);
                control->OnPointerUp(event.position, false);
            }
            if (!InputGateOpen() || !admitted) return;
            Selectable* target = ControlFor(HitTest(event.position));
            // A press on the field being edited keeps its edit; one on another control or on
            // nothing ends it.
            if (focusedField_ && static_cast<Selectable*>(focusedField_) != target) focusedField_->EndEdit();
            if (target && target->IsInteractable()) {
                // Recorded before the handler runs, so that ForgetControl called from it finds the
                // entry.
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
            presses_.erase(pressed);
            // A press made before the screen changed does not act on release during the rest.
            const bool inside = event.kind == PointerEvent::Kind::Up && InputGateOpen() && !rest_.resting() &&
                                ControlFor(HitTest(event.position)) == control;
            // Called for a cancel or a release elsewhere as well, with inside false, so the
            // control learns that its press is over.
            control->OnPointerUp(event.position, inside);
            break;
        }
    }
}

void InputRouter::DeliverText(const TextEvent& event) {
    // Text without a focused field, or with the gate closed, is dropped and not kept for later.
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
    // Changed before the old field's EndEdit, which calls FocusEnded for that field: the mismatch
    // there leaves the new focus in place.
    focusedField_ = field;
    if (previous) previous->EndEdit();
}

void InputRouter::FocusEnded(const InputField* field) {
    if (focusedField_ == field) focusedField_ = nullptr;
}

void InputRouter::ForgetControl(const Selectable* control) {
    // One control may be held by several pointers, so all its entries go. The control gets no
    // OnPointerUp or EndEdit from here.
    std::erase_if(presses_, [control](const auto& entry) { return entry.second == control; });
    if (focusedField_ && static_cast<const Selectable*>(focusedField_) == control) focusedField_ = nullptr;
}

}  // namespace kv
