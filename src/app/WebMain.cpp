// The browser's entry point: the app's scene in the page, which learns of each change of state.
#include "app/Scene.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "host/web/WebApp.h"
#include "host/web/WebPage.h"

namespace {

// Tells the page each state the app enters, as the milestone "state:<name>".
struct StateMilestones {
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& change) {
        kv::WebPage::Milestone("state:" + GameManager::GameStateName(change.newState));
    }
};

StateMilestones gStateMilestones;

void BuildWebScene(kv::Runtime& runtime) {
    BuildScene(runtime);
    GameEvents::gameStateChanged.AddListener(&gStateMilestones, &StateMilestones::OnGameStateChanged);
}

}  // namespace

int main() {
    // The browser runs the app from here on; main's return ends nothing.
    kv::StartWebApp(&BuildWebScene);
    return 0;
}
