// Keeps a touch meant for one screen from acting on the next: input rests after every change of screen or overlay.
#include "core/TouchSettleGuard.h"

#include <algorithm>

#include "host/Clock.h"
#include "host/PanelGroup.h"
#include "host/Platform.h"
#include "host/Runtime.h"
#include "host/TouchInputModule.h"

namespace {
void CollectShown(const kv::Element& element, std::vector<const kv::PanelGroup*>& out) {
    if (!element.activeSelf()) return;
    if (const auto* panel = dynamic_cast<const kv::PanelGroup*>(&element)) {
        if (!panel->blocksRaycasts()) return;
        out.push_back(panel);
    }
    for (size_t i = 0; i < element.childCount(); ++i) CollectShown(*element.child(i), out);
}

bool AnyPointerDown() {
    const auto& pointers = kv::Runtime::Current().input().Pointers();
    return std::ranges::any_of(pointers, [](const auto& p) { return p.down; });
}
}  // namespace

// A state change rests input at once, in the very handler of the press that caused it.
TouchSettleGuard::TouchSettleGuard() { Listen(GameEvents::gameStateChanged, &TouchSettleGuard::OnGameStateChanged); }

void TouchSettleGuard::OnGameStateChanged(const GameEvents::GameStateChangedArgs&) { Rest(); }

void TouchSettleGuard::Update() {
    if (!kv::Platform::SplashFinished() || !module) return;
    // Showing, hiding or fading a panel changes the scene's revision; a still scene needs no walk.
    const uint64_t revision = kv::Runtime::Current().sceneRevision();
    if (shownRevision_ != revision) {
        shownRevision_ = revision;
        auto shown = ShownPanels();
        if (shown != shown_) {
            shown_ = std::move(shown);
            Rest();
        }
    }
    if (!resting_) return;
    // A finger still down, or one that lands while input rests, starts the quiet again.
    if (AnyPointerDown()) quietSince_ = kv::Clock::time();
    resting_ = kv::Clock::time() - quietSince_ < settleSeconds;
    module->SetEnabled(!resting_);
}

void TouchSettleGuard::Rest() {
    quietSince_ = kv::Clock::time();
    resting_ = true;
    if (module && kv::Platform::SplashFinished()) module->SetEnabled(false);
}

std::vector<const kv::PanelGroup*> TouchSettleGuard::ShownPanels() const {
    std::vector<const kv::PanelGroup*> shown;
    CollectShown(kv::Runtime::Current().Root(), shown);
    return shown;
}
