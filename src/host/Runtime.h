// The frame-driven runtime: the scene, its components, timed routines, input delivery, drawing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "host/Element.h"
#include "host/PointerEvent.h"
#include "host/Routine.h"

namespace kv {

class Component;
class InputField;
class Selectable;

// One runtime per running app (or test world). The host creates it, builds the scene into
// Root(), calls StartScene(), then Frame() once per frame and the notices as they come.
class Runtime {
public:
    // The logical canvas of the portrait screen, in points.
    static constexpr float kCanvasWidth = 400.0f;
    static constexpr float kCanvasHeight = 800.0f;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that components and routines of the running scene use.
    static Runtime& Current();
    static bool HasCurrent();

    // The root of the element tree; its rect is the whole canvas. Paths start below it.
    Element& Root() { return *root_; }
    const Element& Root() const { return *root_; }

    // Awakes every component of the scene in creation order, then enables the active ones.
    void StartScene();
    bool SceneStarted() const { return sceneStarted_; }

    // Runs one frame whose clock is `time` (seconds since start) and whose last frame took
    // `deltaTime`: pending Start steps, input, Update steps, due routines, draw, end-of-frame routines.
    void Frame(double time, float deltaTime);

    // The app notices, delivered between frames to every component.
    void NotifyQuit();
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

    // Input for the next frame's input phase.
    void QueuePointer(const PointerEvent& event);
    void QueueText(const TextEvent& event);

    // Drawing: called in the draw phase of every frame with the root.
    void SetDrawHook(std::function<void(const Element& root)> draw);
    // Increases whenever anything visible changes (element setters, showing, hiding, layout).
    static uint64_t SceneRevision();
    static void MarkSceneChanged();
    // Whether any routine waits for a later frame (the host keeps drawing while one animates).
    bool HasPendingRoutines() const;

    // The top-most element under the point that takes presses, or null.
    Element* HitTest(Point point) const;
    // The input field being edited, if any.
    InputField* FocusedInputField() const { return focusedField_; }

    // Whether touches reach the controls: both the dispatcher and its input module are enabled.
    // (They are components of the scene; null means "not placed", and input flows.)
    void SetInputGate(const Component* dispatcher, const Component* module);

    // Routine scheduling, used by Component and the awaiters.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void Register(Component* component);
    void Unregister(Component* component);

    // Touch state of the current frame, for Input.
    struct PointerState;
    const std::vector<PointerState>& Pointers() const;
    bool MouseDownThisFrame() const { return mouseDownThisFrame_; }

private:
    friend struct WaitSeconds;
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct Routine::FinalAwaiter;
    friend class Component;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Element> root_;
    bool sceneStarted_ = false;
    bool mouseDownThisFrame_ = false;
    InputField* focusedField_ = nullptr;
};

}  // namespace kv
