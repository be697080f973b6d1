// The frame loop: component lifecycle, routine scheduling, pointer and text delivery, hit testing.
#include "host/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <variant>

#include "host/Component.h"
#include "host/InputField.h"
#include "host/PanelGroup.h"
#include "host/Selectable.h"

namespace kv {

namespace {
// Live runtimes, newest last; the newest is the current one.
std::vector<Runtime*>& Live() {
    static std::vector<Runtime*> live;
    return live;
}
// One counter for the whole process, shared by every runtime and never reset here, so a caller can
// only compare it with an earlier reading.
uint64_t gSceneRevision = 0;
// Slack for comparing the frame clock with a wake time, so that sums of frame times such as
// 60 x 1/60 s reach 1 s.
constexpr double kClockEpsilon = 1e-6;

// Climbs from the hit element through its parents and takes the first Selectable, the hit itself
// included, so a press on a picture inside a control goes to that control. A null hit gives null.
Selectable* ControlFor(Element* hit) {
    for (Element* e = hit; e; e = e->parent())
        if (auto* control = dynamic_cast<Selectable*>(e)) return control;
    return nullptr;
}

// Depth first, last child first, and children before their parent, so the element drawn over the
// others wins if drawing follows child order. An inactive element, or a group that does not block
// raycasts, hides its whole subtree. A child is tested even where the point lies outside its
// parent's rect.
Element* HitIn(const Element& element, Point point) {
    if (!element.activeSelf()) return nullptr;
    if (auto* group = dynamic_cast<const PanelGroup*>(&element); group && !group->blocksRaycasts()) return nullptr;
    for (size_t i = element.childCount(); i-- > 0;)
        if (Element* hit = HitIn(*element.child(i), point)) return hit;
    if (element.raycastTarget() && element.WorldRect().Contains(point)) return const_cast<Element*>(&element);
    return nullptr;
}
}  // namespace

struct Runtime::Impl {
    // In creation order; a slot is null once its component is gone (compacted between passes).
    std::vector<Component*> components;
    // Depth of the ForEachComponent passes now running, as a callback may start another pass.
    // Slots may be compacted only at 0.
    int iterating = 0;
    // Ordered by id, so routines resume in the order they were started. The records are held by
    // pointer because each promise keeps the address of its record.
    std::map<uint64_t, std::unique_ptr<RoutineRecord>> routines;
    // Ids are not reused, so a handle kept after its routine has ended finds nothing.
    uint64_t nextRoutineId = 1;
    // Pointer and text events share one queue to keep their order relative to each other.
    std::deque<std::variant<PointerEvent, TextEvent>> queue;
    std::vector<PointerState> pointers;
    // The control each pointer went down on, by pointer id. Drags and the release go to it even
    // when the pointer has left its rect.
    std::map<int, Selectable*> presses;
    std::function<void(const Element&)> draw;
    double time = 0;
    float deltaTime = 0;
    long frameCount = 0;
};

Runtime::Runtime() : impl_(std::make_unique<Impl>()), root_(std::make_unique<Element>("Root")) {
    Live().push_back(this);
}

Runtime::~Runtime() {
    // The scene goes away: every active component becomes inactive first, so that it leaves the
    // event lists it joined and no raise after this reaches a destroyed component.
    ForEachComponent([](Component& c) {
        if (!c.active_) return;
        c.active_ = false;
        c.OnDisable();
    });
    // The tree goes while impl_ and the entry in Live() still exist, so destructors that call back
    // into this runtime, as by Unregister or ForgetControl, still find its tables.
    root_.reset();
    // All records are marked stopped before the first frame is destroyed. The loop then takes the
    // first entry afresh each time, since destructors run by Destroy may add or remove entries.
    for (auto& [id, record] : impl_->routines) record->stopped = true;
    while (!impl_->routines.empty()) Destroy(impl_->routines.begin()->first);
    // A component that outlives the runtime is left with null rather than a dangling pointer.
    for (Component* c : impl_->components)
        if (c) c->runtime_ = nullptr;
    std::erase(Live(), this);
}

Runtime& Runtime::Current() {
    if (Live().empty()) {
        std::fputs("kv::Runtime::Current: no runtime exists; create a kv::Runtime first\n", stderr);
        std::abort();
    }
    return *Live().back();
}

bool Runtime::HasCurrent() { return !Live().empty(); }

double Runtime::time() const { return impl_->time; }
float Runtime::deltaTime() const { return impl_->deltaTime; }
long Runtime::frameCount() const { return impl_->frameCount; }

uint64_t Runtime::SceneRevision() { return gSceneRevision; }
void Runtime::MarkSceneChanged() { ++gSceneRevision; }

void Runtime::SetDrawHook(std::function<void(const Element& root)> draw) { impl_->draw = std::move(draw); }

// ---- components ----

void Runtime::Register(Component* component) {
    component->runtime_ = this;
    impl_->components.push_back(component);
}

void Runtime::Unregister(Component* component) {
    auto& list = impl_->components;
    auto it = std::find(list.begin(), list.end(), component);
    // The slot is nulled, not erased, because a pass under way goes by index and would skip the
    // next component if the list shifted.
    if (it != list.end()) *it = nullptr;
    component->runtime_ = nullptr;
    // A gate part that goes away counts as not placed, so it no longer holds input back.
    if (gateDispatcher_ == component) gateDispatcher_ = nullptr;
    if (gateModule_ == component) gateModule_ = nullptr;
    CompactComponents();
}

void Runtime::CompactComponents() {
    if (impl_->iterating) return;
    auto& list = impl_->components;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

template <class F>
void Runtime::ForEachComponent(F&& f) {
    ++impl_->iterating;
    // Indexing, not iterators: the calls may create components (appended) or destroy them (nulled).
    for (size_t i = 0; i < impl_->components.size(); ++i)
        if (Component* c = impl_->components[i]) f(*c);
    --impl_->iterating;
    CompactComponents();
}

void Runtime::StartScene() {
    if (sceneStarted_) return;
    sceneStarted_ = true;
    // Every Awake runs before the first OnEnable of the pass below, so OnEnable can rely on what
    // other components set up in Awake. The flag is set before the call so that a nested call
    // cannot awake the component twice.
    ForEachComponent([](Component& c) {
        if (c.awoken_) return;
        c.awoken_ = true;
        c.Awake();
    });
    ForEachComponent([](Component& c) {
        // active_ may already be set here: changing enabled_ during the passes goes through
        // EnabledChanged, which enables an awoken component at once.
        if (!c.awoken_ || !c.enabled_ || c.active_) return;
        c.active_ = true;
        c.OnEnable();
    });
}

// For components that appear after the scene has started: Awake and OnEnable run back to back.
// enabled_ is read after Awake, so a component can disable itself there and skip OnEnable.
void Runtime::Awaken(Component& component) {
    if (!sceneStarted_ || component.awoken_) return;
    component.awoken_ = true;
    component.Awake();
    if (component.enabled_ && !component.active_) {
        component.active_ = true;
        component.OnEnable();
    }
}

// Before Awake a change stays in enabled_ alone, and StartScene or Awaken acts on it later.
// Afterwards active_ follows enabled_, and setting the same value twice calls nothing.
void Runtime::EnabledChanged(Component& c) {
    if (!sceneStarted_ || !c.awoken_) return;
    if (c.enabled_ && !c.active_) {
        c.active_ = true;
        c.OnEnable();
    } else if (!c.enabled_ && c.active_) {
        c.active_ = false;
        c.OnDisable();
    }
}

// Start runs once in a component's life, in the first frame that finds it active; enabling it
// again later does not repeat it. A component created during this pass is appended and so is
// reached by it too.
void Runtime::RunPendingStarts() {
    ForEachComponent([this](Component& c) {
        Awaken(c);
        if (!c.active_ || c.started_) return;
        c.started_ = true;
        c.Start();
    });
}

void Runtime::RunUpdates() {
    ForEachComponent([](Component& c) {
        // A component created after this frame's start pass has started_ false, so its first
        // Update comes in the next frame, after its Start.
        if (c.active_ && c.started_) c.Update();
    });
}

void Runtime::NotifyQuit() {
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

void Runtime::NotifyFocus(bool hasFocus) {
    ForEachComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Runtime::NotifyPause(bool paused) {
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

// ---- the frame ----

void Runtime::Frame(double time, float deltaTime) {
    // Comes before the clock moves, so Awake and OnEnable run from here see the previous time and
    // frame count, both 0 in a new runtime.
    if (!sceneStarted_) StartScene();
    impl_->time = time;
    impl_->deltaTime = deltaTime;
    ++impl_->frameCount;
    // Suspend reads phase_ to decide whether an end-of-frame wait can still end in this frame, so
    // it must be set before each step.
    phase_ = Phase::Start;
    RunPendingStarts();
    phase_ = Phase::Input;
    ProcessInput();
    phase_ = Phase::Update;
    RunUpdates();
    phase_ = Phase::Routines;
    // This pass also resumes the NextFrame waits; see IsDue.
    ResumeDue(RoutineRecord::Wait::Seconds);
    phase_ = Phase::Draw;
    if (impl_->draw) impl_->draw(*root_);
    phase_ = Phase::EndOfFrame;
    ResumeDue(RoutineRecord::Wait::EndOfFrame);
    phase_ = Phase::Between;
}

// ---- routines ----

RoutineHandle Runtime::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto record = std::make_unique<RoutineRecord>();
    RoutineRecord& r = *record;
    r.runtime = this;
    r.owner = owner;
    r.id = impl_->nextRoutineId++;
    Routine::Handle handle = routine.Release();
    handle.promise().record = &r;
    r.frames.push_back(handle);
    impl_->routines.emplace(r.id, std::move(record));
    // Copied out before the first step, which runs at once: a routine that finishes or stops
    // itself in that step is destroyed by Resume, and r is then gone.
    const RoutineHandle result{r.id};
    Resume(r);
    return result;
}

void Runtime::Suspend(RoutineRecord& record, RoutineRecord::Wait wait, float seconds) {
    record.wait = wait;
    const long frame = impl_->frameCount;
    switch (wait) {
        case RoutineRecord::Wait::Seconds:
            // Counted from the frame clock, not from the moment of the call. A wait of 0.5 s asked
            // in frame 10 at time 2.0 gives wake time 2.5 and wake frame 11; even a wait of 0 s
            // lasts until the next frame.
            record.wakeTime = impl_->time + static_cast<double>(seconds);
            record.wakeFrame = frame + 1;
            break;
        case RoutineRecord::Wait::NextFrame:
            record.wakeFrame = frame + 1;
            break;
        case RoutineRecord::Wait::EndOfFrame: {
            // Asked in the update phase of frame 10, the wait ends in frame 10 after drawing.
            // Asked while drawing, at the end of the frame or between frames, it ends in frame 11.
            const bool beforeDraw = phase_ != Phase::Between && phase_ != Phase::Draw && phase_ != Phase::EndOfFrame;
            record.wakeFrame = beforeDraw ? frame : frame + 1;
            break;
        }
        case RoutineRecord::Wait::None:
            break;
    }
}

void Runtime::Resume(RoutineRecord& record) {
    record.running = true;
    // Cleared before resuming, because the step itself records its next wait through Suspend.
    record.wait = RoutineRecord::Wait::None;
    record.frames.back().resume();
    record.running = false;
    // Only now, with the step suspended, may the frames be destroyed. The record may be gone after
    // this line, so callers must not touch it again.
    if (record.finished || record.stopped) Destroy(record.id);
}

void Runtime::Destroy(uint64_t id) {
    auto it = impl_->routines.find(id);
    if (it == impl_->routines.end()) return;
    // Out of the table first: destroying the frames runs destructors that may start or stop routines.
    std::unique_ptr<RoutineRecord> record = std::move(it->second);
    impl_->routines.erase(it);
    // Frames go from the last pushed to the first, each taken off the list before it is destroyed.
    while (!record->frames.empty()) {
        Routine::Handle frame = record->frames.back();
        record->frames.pop_back();
        frame.destroy();
    }
}

bool Runtime::IsDue(const RoutineRecord& r, RoutineRecord::Wait phaseWait) const {
    if (r.running || r.stopped || r.finished) return false;
    const long frame = impl_->frameCount;
    if (phaseWait == RoutineRecord::Wait::EndOfFrame)
        return r.wait == RoutineRecord::Wait::EndOfFrame && frame >= r.wakeFrame;
    if (r.wait == RoutineRecord::Wait::NextFrame) return frame >= r.wakeFrame;
    // The slack lets a wait until 2.5 end in a frame whose summed clock reads 2.4999999 rather
    // than one frame late.
    if (r.wait == RoutineRecord::Wait::Seconds)
        return frame >= r.wakeFrame && impl_->time + kClockEpsilon >= r.wakeTime;
    return false;
}

void Runtime::ResumeDue(RoutineRecord::Wait phaseWait) {
    // Ids are collected first because a resumed routine may start or stop others and change the
    // table. Each is looked up and checked again before its turn, so one stopped by an earlier
    // routine is passed over.
    std::vector<uint64_t> due;
    for (const auto& [id, record] : impl_->routines)
        if (IsDue(*record, phaseWait)) due.push_back(id);
    for (uint64_t id : due) {
        auto it = impl_->routines.find(id);
        if (it != impl_->routines.end() && IsDue(*it->second, phaseWait)) Resume(*it->second);
    }
}

void Runtime::Stop(RoutineHandle handle) {
    auto it = impl_->routines.find(handle.id);
    if (it == impl_->routines.end()) return;
    RoutineRecord& record = *it->second;
    record.stopped = true;
    // A routine stopped from inside its own step is destroyed once that step suspends.
    if (!record.running) Destroy(record.id);
}

void Runtime::StopAll(const Component* owner) {
    // Collected first, since Stop erases from the table being walked.
    std::vector<uint64_t> ids;
    for (const auto& [id, record] : impl_->routines)
        if (record->owner == owner) ids.push_back(id);
    for (uint64_t id : ids) Stop(RoutineHandle{id});
}

bool Runtime::HasPendingRoutines() const {
    return std::any_of(impl_->routines.begin(), impl_->routines.end(),
                       [](const auto& entry) { return !entry.second->stopped && !entry.second->finished; });
}

// ---- input ----

void Runtime::QueuePointer(const PointerEvent& event) { impl_->queue.emplace_back(event); }
void Runtime::QueueText(const TextEvent& event) { impl_->queue.emplace_back(event); }

const std::vector<Runtime::PointerState>& Runtime::Pointers() const { return impl_->pointers; }

void Runtime::SetInputGate(const Component* dispatcher, const Component* module) {
    gateDispatcher_ = dispatcher;
    gateModule_ = module;
}

bool Runtime::InputGateOpen() const {
    return (!gateDispatcher_ || gateDispatcher_->enabled()) && (!gateModule_ || gateModule_->enabled());
}

Element* Runtime::HitTest(Point point) const { return HitIn(*root_, point); }

void Runtime::BeginPointerFrame() {
    mouseDownThisFrame_ = false;
    auto& pointers = impl_->pointers;
    // Removal comes before the loop below. A touch that goes down and up in frame 5 reads Began in
    // 5, Ended in 6 and is removed in 7; in the other order its end would never be seen. The mouse
    // entry stays.
    std::erase_if(pointers, [](const PointerState& p) {
        return !p.isMouse && (p.phase == Touch::Phase::Ended || p.phase == Touch::Phase::Canceled);
    });
    for (PointerState& p : pointers) {
        if (p.endPending) {
            p.phase = Touch::Phase::Ended;
            p.endPending = false;
        } else if (p.phase == Touch::Phase::Began || p.phase == Touch::Phase::Moved) {
            p.phase = Touch::Phase::Stationary;
        }
    }
}

void Runtime::TrackPointer(const PointerEvent& event) {
    auto& pointers = impl_->pointers;
    auto it = std::find_if(pointers.begin(), pointers.end(),
                           [&](const PointerState& p) { return p.pointerId == event.pointerId; });
    if (it == pointers.end()) {
        pointers.push_back(PointerState{event.pointerId, event.isMouse, event.position, Touch::Phase::Began, false, false});
        it = pointers.end() - 1;
    }
    PointerState& p = *it;
    p.position = event.position;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            p.down = true;
            p.phase = Touch::Phase::Began;
            p.endPending = false;
            // A mouse released in the same frame goes straight to Ended, so this flag is what
            // still tells of the press.
            if (event.isMouse) mouseDownThisFrame_ = true;
            break;
        case PointerEvent::Kind::Move:
            // A move in the frame of the press must not hide that the pointer has just begun.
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

void Runtime::DeliverPointer(const PointerEvent& event) {
    auto& presses = impl_->presses;
    auto pressed = presses.find(event.pointerId);
    Selectable* control = pressed != presses.end() ? pressed->second : nullptr;
    switch (event.kind) {
        case PointerEvent::Kind::Down: {
            if (control) {
                // Erased before the callback, which may destroy the control and so change presses
                // through ForgetControl. The same order is kept on release.
                presses.erase(pressed);
                control->OnPointerUp(event.position, false);
            }
            // A closed gate stops new presses only; a control already pressed still gets its drags
            // and its release.
            if (!InputGateOpen()) return;
            Selectable* target = ControlFor(HitTest(event.position));
            // A press on anything but the edited field ends the edit, empty space included, where
            // target is null.
            if (focusedField_ && static_cast<Selectable*>(focusedField_) != target) focusedField_->EndEdit();
            if (target && target->IsInteractable()) {
                // Recorded before the call, so that if the control goes away inside OnPointerDown,
                // ForgetControl finds the entry and removes it.
                presses[event.pointerId] = target;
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
            presses.erase(pressed);
            // True only for a real release over the same control with the gate open. A cancel, a
            // closed gate or a pointer that slid onto another control gives false, yet the control
            // is still told that the press is over.
            const bool inside = event.kind == PointerEvent::Kind::Up && InputGateOpen() &&
                                ControlFor(HitTest(event.position)) == control;
            control->OnPointerUp(event.position, inside);
            break;
        }
    }
}

void Runtime::DeliverText(const TextEvent& event) {
    // Text that arrives with no field in focus or with the gate closed is dropped, not kept for
    // later.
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

void Runtime::ProcessInput() {
    BeginPointerFrame();
    std::deque<std::variant<PointerEvent, TextEvent>> events;
    // Events queued by the handlers land in the emptied queue and wait for the next frame, so the
    // loop's list does not change under it.
    events.swap(impl_->queue);
    for (const auto& event : events) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            // Tracked before delivery, so a handler that reads Pointers() already sees this event,
            // and tracked even when the gate is closed.
            TrackPointer(*pointer);
            DeliverPointer(*pointer);
        } else {
            DeliverText(std::get<TextEvent>(event));
        }
    }
}

// Drops the control's presses and focus without calling it, so later moves, releases and text do
// not reach it.
void Runtime::ForgetControl(const Selectable* control) {
    std::erase_if(impl_->presses, [control](const auto& entry) { return entry.second == control; });
    if (focusedField_ && static_cast<const Selectable*>(focusedField_) == control) focusedField_ = nullptr;
}

void Runtime::SetFocus(InputField* field) {
    if (focusedField_ == field) return;
    InputField* previous = focusedField_;
    // The new focus is in place before the old field's EndEdit runs, so code called from there
    // sees it.
    focusedField_ = field;
    if (previous) previous->EndEdit();
}

}  // namespace kv
