// Touch, mouse and key queries answered from the input state of the current runtime's frame.
#include "host/runtime/Input.h"

#include <algorithm>

#include "host/runtime/Runtime.h"

namespace kv {

namespace {
using PointerState = InputRouter::PointerState;

// The input of the current runtime; null when there is none, and every query answers "nothing".
const InputRouter* CurrentInput() { return Runtime::HasCurrent() ? &Runtime::Current().input() : nullptr; }

// A press that fell in the rest of input after a change of screen is not reported at all.
template <class F>
void ForEachTouch(F&& f) {
    const InputRouter* input = CurrentInput();
    if (!input) return;
    int index = 0;
    for (const PointerState& p : input->Pointers())
        if (!p.isMouse && p.admitted && f(p, index++)) return;
}
}  // namespace

int Input::touchCount() {
    int count = 0;
    ForEachTouch([&](const PointerState&, int) {
        ++count;
        return false;
    });
    return count;
}

Touch Input::GetTouch(int index) {
    Touch touch;
    ForEachTouch([&](const PointerState& p, int i) {
        if (i != index) return false;
        touch = Touch{p.pointerId, p.position, p.phase};
        return true;
    });
    return touch;
}

bool Input::GetMouseButtonDown(int button) {
    const InputRouter* input = CurrentInput();
    return button == 0 && input && input->MouseDownThisFrame();
}

bool Input::IsPointerOverUI(int pointerId) {
    const InputRouter* input = CurrentInput();
    if (!input) return false;
    const auto& pointers = input->Pointers();
    auto it = std::find_if(pointers.begin(), pointers.end(),
                           [&](const auto& p) { return p.pointerId == pointerId && p.admitted; });
    // Pointer 0 stands for the first touch when there is no mouse, as on a phone.
    if (it == pointers.end() && pointerId == 0)
        it = std::find_if(pointers.begin(), pointers.end(), [](const auto& p) { return !p.isMouse && p.admitted; });
    return it != pointers.end() && input->HitTest(it->position) != nullptr;
}

bool Input::GetKey(Key key) {
    const InputRouter* input = CurrentInput();
    return input && input->KeyHeld(key);
}

bool Input::GetKeyDown(Key key) {
    const InputRouter* input = CurrentInput();
    return input && input->KeyDownThisFrame(key);
}

bool Input::GetKeyUp(Key key) {
    const InputRouter* input = CurrentInput();
    return input && input->KeyUpThisFrame(key);
}

}  // namespace kv
