// A label that says how many pitches daily training's path has mastered ("3 of 12 pitches mastered").
#include "screens/PitchesMasteredText.h"

#include "core/GuidedPath.h"
#include "host/Platform.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"

// Keeps a label in step with the stored training path. Awake finds the label, and the start, the
// entry to myState and a level change all end in Refresh, which rebuilds the path from the
// history.
PitchesMasteredText::PitchesMasteredText() {
    Listen(GameEvents::gameStateChanged, &PitchesMasteredText::OnGameStateChanged);
    Listen(GameEvents::playerLevelChanged, &PitchesMasteredText::Refresh);
}

void PitchesMasteredText::Awake() { text = dynamic_cast<kv::Label*>(element()); }

void PitchesMasteredText::Start() { Refresh(); }

void PitchesMasteredText::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.newState == myState) Refresh();
}

void PitchesMasteredText::Refresh() {
    // Null when the element is not a label; there is then nothing to write to.
    if (!text) return;
    const GuidedPath path = GuidedPath::FromStored(kv::Platform::History().PathState());
    text->SetText(kv::Localization::Get("DAILY.MASTERED", path.mastered));
}
