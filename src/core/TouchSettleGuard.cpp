// Keeps a touch meant for one screen from acting on the next: input rests after every change of screen or overlay.
#include "core/TouchSettleGuard.h"

#include "host/runtime/Clock.h"
#include "host/runtime/PanelGroup.h"
#include "host/Platform.h"
#include "host/runtime/Runtime.h"

namespace {
void CollectShown(const kv::Element& element, std::vector<const kv::PanelGroup*>& out) {
    if (!element.activeSelf()) return;
    if (const auto* panel = dynamic_cast<const kv::PanelGroup*>(&element)) {
        if (!panel->blocksRaycasts()) return;
        out.push_back(panel);
    }
    for (size_t i = 0; i < element.childCount(); ++i) CollectShown(*element.child(i), out);
}
}  // namespace

// A state change rests input at once, in the very handler of the press that caused it.
TouchSettleGuard::TouchSettleGuard() { Listen(GameEvents::gameStateChanged, &TouchSettleGuard::OnGameStateChanged); }

void TouchSettleGuard::OnGameStateChanged(const GameEvents::GameStateChangedArgs&) { Rest(); }

void TouchSettleGuard::Update() {
    if (!kv::Platform::SplashFinished()) return;
    // Showing, hiding or fading a panel changes the scene's revision; a still scene needs no walk.
    const uint64_t revision = kv::Runtime::Current().sceneRevision();
    if (shownRevision_ == revision) return;
    shownRevision_ = revision;
    auto shown = ShownPanels();
    if (shown == shown_) return;
    shown_ = std::move(shown);
    Rest();
}

void TouchSettleGuard::Rest() { kv::Runtime::Current().input().Rest(kv::Clock::time(), settleSeconds); }

std::vector<const kv::PanelGroup*> TouchSettleGuard::ShownPanels() const {
    std::vector<const kv::PanelGroup*> shown;
    CollectShown(kv::Runtime::Current().Root(), shown);
    return shown;
}
