// The component lifecycle: creation order, the enable state, first-frame starts and the app notices.
#include "host/runtime/Lifecycle.h"

#include <algorithm>

#include "host/runtime/Component.h"

namespace kv {

// Keeps the components in creation order and makes their callbacks in passes that tolerate
// components being created or destroyed by those callbacks. Flags on each component gate the
// calls: awoken_ and started_ let Awake and Start happen once, and active_ pairs OnEnable with
// OnDisable. Each flag is set before its callback, so a call that re-enters finds that step
// already taken. Starts must run before updates in a frame, because Update requires started_.
void Lifecycle::Register(Component& component) { components_.push_back(&component); }

void Lifecycle::Unregister(Component& component) {
    auto it = std::find(components_.begin(), components_.end(), &component);
    // While a pass runs, the slot is only nulled, so the indexes of the running loop stay valid;
    // the slot is erased once the outermost pass has ended.
    if (it != components_.end()) *it = nullptr;
    Compact();
}

void Lifecycle::Compact() {
    if (iterating_) return;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

template <class F>
void Lifecycle::ForEach(F&& f) {
    ++iterating_;
    // Indexing, not iterators: the calls may create components (appended) or destroy them (nulled).
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]) f(*c);
    --iterating_;
    Compact();
}

void Lifecycle::StartScene() {
    if (sceneStarted_) return;
    sceneStarted_ = true;
    ForEach([](Component& c) {
        if (c.awoken_) return;
        c.awoken_ = true;
        c.Awake();
    });
    ForEach([](Component& c) {
        // sceneStarted_ is already true during the Awake pass, so Awaken or EnabledChanged may
        // have enabled a component by now; active_ keeps it from a second OnEnable.
        if (!c.awoken_ || !c.enabled_ || c.active_) return;
        c.active_ = true;
        c.OnEnable();
    });
}

void Lifecycle::Awaken(Component& component) {
    if (!sceneStarted_ || component.awoken_) return;
    component.awoken_ = true;
    component.Awake();
    if (component.enabled_ && !component.active_) {
        component.active_ = true;
        component.OnEnable();
    }
}

void Lifecycle::EnabledChanged(Component& c) {
    if (!sceneStarted_ || !c.awoken_) return;
    if (c.enabled_ && !c.active_) {
        c.active_ = true;
        c.OnEnable();
    } else if (!c.enabled_ && c.active_) {
        c.active_ = false;
        c.OnDisable();
    }
}

void Lifecycle::RunPendingStarts() {
    ForEach([this](Component& c) {
        Awaken(c);
        // An inactive component keeps started_ false, so its Start waits for the first frame that
        // finds it active.
        if (!c.active_ || c.started_) return;
        c.started_ = true;
        c.Start();
    });
}

void Lifecycle::RunUpdates() {
    ForEach([](Component& c) {
        if (c.active_ && c.started_) c.Update();
    });
}

void Lifecycle::NotifyQuit() {
    ForEach([](Component& c) { c.OnApplicationQuit(); });
}

void Lifecycle::NotifyFocus(bool hasFocus) {
    ForEach([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Lifecycle::NotifyPause(bool paused) {
    ForEach([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Lifecycle::DeactivateAll() {
    // Inactive first, so that each component leaves the event lists it joined and no raise after
    // this reaches a destroyed component.
    ForEach([](Component& c) {
        if (!c.active_) return;
        c.active_ = false;
        c.OnDisable();
    });
}

void Lifecycle::DetachAll() {
    for (Component* c : components_)
        if (c) c->runtime_ = nullptr;
}

}  // namespace kv
