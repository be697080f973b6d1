// The frame-driven runtime: the scene, its components, timed routines, input delivery, drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/Element.h"
#include "host/Input.h"
#include "host/PointerEvent.h"
#include "host/Routine.h"
#include "host/RoutineRecord.h"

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

    // The newest live runtime is the current one; destroying it brings back the one before.
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that components and routines of the running scene use (aborts if there is none).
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
    // Starts the scene first if that has not been done.
    void Frame(double time, float deltaTime);

    // The frame clock, as Clock reports it.
    double time() const;
    float deltaTime() const;
    long frameCount() const;

    // The app notices, delivered between frames to every component.
    void NotifyQuit();
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

    // Input for the next frame's input phase, delivered in the order queued.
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
    const Component* inputDispatcher() const { return gateDispatcher_; }
    const Component* inputModule() const { return gateModule_; }
    bool InputGateOpen() const;

    // Routine scheduling, used by Component and the awaiters.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void Register(Component* component);
    void Unregister(Component* component);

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
    const std::vector<PointerState>& Pointers() const;
    bool MouseDownThisFrame() const { return mouseDownThisFrame_; }

private:
    friend struct WaitSeconds;
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct Routine::FinalAwaiter;
    friend class Component;
    friend class Element;
    friend class InputField;
    friend class Selectable;
    struct Impl;

    enum class Phase { Between, Start, Input, Update, Routines, Draw, EndOfFrame };

    void Suspend(RoutineRecord& record, RoutineRecord::Wait wait, float seconds);
    void Resume(RoutineRecord& record);
    void Destroy(uint64_t id);
    void ResumeDue(RoutineRecord::Wait wait);
    bool IsDue(const RoutineRecord& record, RoutineRecord::Wait wait) const;

    void Awaken(Component& component);
    void EnabledChanged(Component& component);
    void RunPendingStarts();
    void RunUpdates();
    template <class F>
    void ForEachComponent(F&& f);
    void CompactComponents();

    void BeginPointerFrame();
    void ProcessInput();
    void TrackPointer(const PointerEvent& event);
    void DeliverPointer(const PointerEvent& event);
    void DeliverText(const TextEvent& event);
    void ForgetControl(const Selectable* control);
    void SetFocus(InputField* field);

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Element> root_;
    Phase phase_ = Phase::Between;
    bool sceneStarted_ = false;
    bool mouseDownThisFrame_ = false;
    InputField* focusedField_ = nullptr;
    const Component* gateDispatcher_ = nullptr;
    const Component* gateModule_ = nullptr;
};

}  // namespace kv
