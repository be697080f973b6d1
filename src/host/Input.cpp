// Touch and mouse queries answered from the pointer state of the current frame.
#include "host/Input.h"

#include <algorithm>

#include "host/Runtime.h"

namespace kv {

namespace {
template <class F>
void ForEachTouch(F&& f) {
    if (!Runtime::HasCurrent()) return;
    int index = 0;
    for (const Runtime::PointerState& p : Runtime::Current().Pointers())
        if (!p.isMouse && f(p, index++)) return;
}
}  // namespace

int Input::touchCount() {
    int count = 0;
    ForEachTouch([&](const Runtime::PointerState&, int) {
        ++count;
        return false;
    });
    return count;
}

Touch Input::GetTouch(int index) {
    Touch touch;
    ForEachTouch([&](const Runtime::PointerState& p, int i) {
        if (i != index) return false;
        touch = Touch{p.pointerId, p.position, p.phase};
        return true;
    });
    return touch;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Runtime::HasCurrent() && Runtime::Current().MouseDownThisFrame();
}

bool Input::IsPointerOverUI(int pointerId) {
    if (!Runtime::HasCurrent()) return false;
    const Runtime& runtime = Runtime::Current();
    const auto& pointers = runtime.Pointers();
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const auto& p) { return p.pointerId == pointerId; });
    // Pointer 0 stands for the first touch when there is no mouse, as on a phone.
    if (it == pointers.end() && pointerId == 0)
        it = std::find_if(pointers.begin(), pointers.end(), [](const auto& p) { return !p.isMouse; });
    return it != pointers.end() && runtime.HitTest(it->position) != nullptr;
}

}  // namespace kv
