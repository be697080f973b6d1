// A piece of behaviour placed on an element of the scene, with the host's lifecycle calls.
#pragma once

#include "host/runtime/Routine.h"

namespace kv {

class Element;
class Runtime;

// Lifecycle, as the runtime calls it:
//   Awake        once, when the runtime starts the scene (every component of the scene is created
//                and awoken in creation order before any Start runs)
//   OnEnable     each time it becomes active (after Awake, and on SetEnabled(true))
//   OnDisable    each time it becomes inactive
//   Start        once, before its first frame
//   Update       every frame while active
// App notices reach every component, active or not: OnApplicationQuit, OnApplicationFocus(has),
// OnApplicationPause(paused).
// A component's activity is its enabled flag; showing or hiding its element does not change it.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    bool enabled() const { return enabled_; }
    // Switches the component on or off; calls OnEnable/OnDisable once the scene has started.
    void SetEnabled(bool on);

    // The element the component is placed on (null for a component not placed in the tree).
    Element* element() const { return element_; }

    // Starts a routine owned by this component; its first step runs before this returns.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one routine; a stopped routine never resumes. Stopping a finished or unknown routine
    // does nothing.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    // The runtime it joined when it was created; null if there was none or that runtime is gone.
    Runtime* runtime() const { return runtime_; }

private:
    friend class Element;    // places it: sets element_, awakes it in a started scene
    friend class Lifecycle;  // drives the lifecycle flags; clears runtime_ when the runtime goes first
    Runtime* runtime_ = nullptr;
    Element* element_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool active_ = false;  // OnEnable delivered and OnDisable not yet
};

}  // namespace kv
