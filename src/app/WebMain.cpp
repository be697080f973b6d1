// The browser's entry point: the app's scene in the page, which learns of each change of state,
// and saves after each answer and each change of a setting, so that a reload or a crash keeps them.
#include "app/Scene.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "host/web/WebApp.h"
#include "host/web/WebPage.h"

namespace {

// Tells the page each state the app enters, as the milestone "state:<name>", and has the stores
// saved soon after what changes them without a save of their own (the settings screens and the
// profile save at once, and their copy follows on the same schedule).
struct PageListener {
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& change) {
        kv::WebPage::Milestone("state:" + GameManager::GameStateName(change.newState));
    }
    void OnAnswerGiven(const GameEvents::AnswerArgs& /*answer*/) {
        kv::WebPage::SaveSoon();
        kv::WebPage::KeepStorage();
    }
    void OnFreeplayInstrumentChosen() { kv::WebPage::SaveSoon(); }
};

PageListener gPageListener;

void BuildWebScene(kv::Runtime& runtime) {
    BuildScene(runtime);
    GameEvents::gameStateChanged.AddListener(&gPageListener, &PageListener::OnGameStateChanged);
    GameEvents::answerGiven.AddListener(&gPageListener, &PageListener::OnAnswerGiven);
    GameEvents::freeplayInstrumentButtonPressed.AddListener(&gPageListener, &PageListener::OnFreeplayInstrumentChosen);
}

void SaveStores() {
    if (GameManager::instance) GameManager::instance->Save();
}

}  // namespace

int main() {
    // The browser runs the app from here on; main's return ends nothing.
    kv::StartWebApp(&BuildWebScene, &SaveStores);
    return 0;
}
