// The frame-driven runtime: the scene and its three parts (lifecycle, routines, input), run frame by frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "host/runtime/Element.h"
#include "host/runtime/FrameClock.h"
#include "host/runtime/InputRouter.h"
#include "host/runtime/Lifecycle.h"
#include "host/runtime/PointerEvent.h"
#include "host/runtime/RoutineScheduler.h"

namespace kv {

class InputField;
class Selectable;

// One runtime per running app (or test world). The host creates it, builds the scene into
// Root(), calls StartScene(), then Frame() once per frame and the notices as they come.
// It composes the component lifecycle, the routine scheduler and the input router, and runs
// them in frame order.
class Runtime {
public:
    // The logical canvas of the portrait screen, in points.
    static constexpr float kCanvasWidth = 400.0f;
    static constexpr float kCanvasHeight = 800.0f;

    // The newest live runtime is the current one; destroying it brings back the one before.
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that components created from now on join (aborts if there is none).
    static Runtime& Current();
    static bool HasCurrent();

    // The root of the element tree; its rect is the whole canvas. Paths start below it.
    Element& Root() { return *root_; }
    const Element& Root() const { return *root_; }

    // Awakes every component of the scene in creation order, then enables the active ones.
    void StartScene() { lifecycle_.StartScene(); }

    // Runs one frame whose clock is `time` (seconds since start) and whose last frame took
    // `deltaTime`: pending Start steps, input, Update steps, due routines, draw, end-of-frame routines.
    // Starts the scene first if that has not been done.
    void Frame(double time, float deltaTime);

    // The frame clock, as Clock reports it.
    double time() const { return clock_.time; }
    float deltaTime() const { return clock_.deltaTime; }
    long frameCount() const { return clock_.frameCount; }

    // The app notices, delivered between frames to every component. Leaving the app (quit, focus
    // lost, pause) first ends the edit of the field being edited, so what was typed is kept before
    // anything is saved.
    void NotifyQuit();
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

    // Input for the next frame's input phase, delivered in the order queued; `time` is when it
    // happened (see InputRouter::QueuePointer).
    void QueuePointer(const PointerEvent& event, std::optional<double> time = {}) { input_.QueuePointer(event, time); }
    void QueueText(const TextEvent& event) { input_.QueueText(event); }
    void QueueKey(const KeyEvent& event, std::optional<double> time = {}) { input_.QueueKey(event, time); }

    // Drawing: called in the draw phase of every frame with the root.
    void SetDrawHook(std::function<void(const Element& root)> draw) { draw_ = std::move(draw); }
    // Increases whenever anything visible in this runtime's tree changes (element setters,
    // showing, hiding, layout).
    uint64_t sceneRevision() const { return sceneRevision_; }
    void MarkSceneChanged() { ++sceneRevision_; }
    // Whether any routine waits for a later frame (the host keeps drawing while one animates).
    bool HasPendingRoutines() const { return routines_.HasPending(); }

    // The top-most element under the point that takes presses, or null.
    Element* HitTest(Point point) const { return input_.HitTest(point); }
    // Whether a press at the control's centre reaches it: it is shown and interactable, on panels
    // that take touches, and the top-most thing under its centre.
    bool Reaches(const Selectable& control) const;
    // The input field being edited, if any.
    InputField* FocusedInputField() const { return input_.FocusedInputField(); }
    // Whether touches reach the controls (see InputRouter::InputGateOpen).
    bool InputGateOpen() const { return input_.InputGateOpen(); }

    // The parts, for the components, elements and awaiters that take part in them.
    Lifecycle& lifecycle() { return lifecycle_; }
    RoutineScheduler& routines() { return routines_; }
    InputRouter& input() { return input_; }
    const InputRouter& input() const { return input_; }

private:
    void EndFieldEdit();

    FrameClock clock_;
    uint64_t sceneRevision_ = 0;
    std::function<void(const Element&)> draw_;
    Lifecycle lifecycle_;
    RoutineScheduler routines_{clock_};
    std::unique_ptr<Element> root_;
    InputRouter input_{*root_};
};

}  // namespace kv
