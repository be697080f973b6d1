// The runtime: the list of live runtimes, the scene's root, the frame order, and the teardown.
#include "host/runtime/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/runtime/InputField.h"
#include "host/runtime/PanelGroup.h"

namespace kv {

namespace {
// Live runtimes, newest last; the newest is the current one.
std::vector<Runtime*>& Live() {
    static std::vector<Runtime*> live;
    return live;
}

// The root of a runtime's tree: the one element that knows its runtime.
class SceneRoot final : public Element {
public:
    explicit SceneRoot(Runtime& runtime) : Element("Root", runtime) {}
};
}  // namespace

Runtime::Runtime() : root_(std::make_unique<SceneRoot>(*this)) { Live().push_back(this); }

Runtime::~Runtime() {
    // The scene goes away: the components become inactive first, then the tree with its
    // components, then the routines left; components outside the tree forget this runtime.
    lifecycle_.DeactivateAll();
    root_.reset();
    routines_.StopEverything();
    lifecycle_.DetachAll();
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

bool Runtime::Reaches(const Selectable& control) const {
    if (!IsShown(control) || !control.IsInteractable() || !GroupsBlockRaycasts(control)) return false;
    for (const Element* hit = HitTest(control.WorldRect().Center()); hit; hit = hit->parent())
        if (hit == &control) return true;
    return false;
}

void Runtime::Frame(double time, float deltaTime) {
    lifecycle_.StartScene();
    clock_ = {time, deltaTime, clock_.frameCount + 1};
    routines_.BeginFrame();
    lifecycle_.RunPendingStarts();
    input_.ProcessQueued(time);
    lifecycle_.RunUpdates();
    routines_.ResumeTimed();
    routines_.BeginDraw();
    if (draw_) draw_(*root_);
    routines_.ResumeEndOfFrame();
}

void Runtime::NotifyQuit() {
    EndFieldEdit();
    lifecycle_.NotifyQuit();
}

void Runtime::NotifyFocus(bool hasFocus) {
    if (!hasFocus) EndFieldEdit();
    lifecycle_.NotifyFocus(hasFocus);
}

void Runtime::NotifyPause(bool paused) {
    if (paused) EndFieldEdit();
    lifecycle_.NotifyPause(paused);
}

void Runtime::EndFieldEdit() {
    if (InputField* field = input_.FocusedInputField()) field->EndEdit();
}

}  // namespace kv
