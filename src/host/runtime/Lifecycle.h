// The lifecycle of one runtime's components: Awake, OnEnable and OnDisable, Start, Update, the app notices.
#pragma once

#include <vector>

namespace kv {

class Component;

// Keeps the components in creation order and makes the lifecycle calls that Component documents.
// Nothing runs before StartScene; a component registered after it is awoken when it is placed.
class Lifecycle {
public:
    Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    void Register(Component& component);
    void Unregister(Component& component);

    // Awakes every component in creation order, then enables the enabled ones. Only the first call acts.
    void StartScene();
    // A component placed in a started scene: Awake, and OnEnable if it is enabled.
    void Awaken(Component& component);
    // Delivers OnEnable or OnDisable after the component's enabled flag changed.
    void EnabledChanged(Component& component);

    // The frame's steps: Awake and Start of components that have not had them, then Update.
    void RunPendingStarts();
    void RunUpdates();

    void NotifyQuit();
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

    // The scene goes away: every active component becomes inactive, then, once the routines and
    // elements are gone, the components left over forget the runtime.
    void DeactivateAll();
    void DetachAll();

private:
    template <class F>
    void ForEach(F&& f);
    void Compact();

    // In creation order; a slot is null once its component is gone (compacted between passes).
    std::vector<Component*> components_;
    int iterating_ = 0;
    bool sceneStarted_ = false;
};

}  // namespace kv
