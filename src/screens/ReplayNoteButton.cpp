// The replay button of an answering screen: asks for the question again, pressable only between playbacks.
#include "screens/ReplayNoteButton.h"

#include "core/GameEvents.h"
#include "host/runtime/Button.h"

// Lets the player ask for the question again only while nothing plays. The press just raises an
// event, and the playback events switch the button off and on. Awake has to find the button before
// they arrive, since the handlers use it unchecked.
void ReplayNoteButton::Awake() { button = dynamic_cast<kv::Button*>(element()); }

ReplayNoteButton::ReplayNoteButton() {
    Listen(GameEvents::playTargetNotesStarted, &ReplayNoteButton::OnPlayTargetNotesStarted);
    Listen(GameEvents::playTargetNotesEnded, &ReplayNoteButton::OnPlayTargetNotesEnded);
    Listen(GameEvents::questionEnded, &ReplayNoteButton::OnQuestionEnded);
}

void ReplayNoteButton::ButtonPressed() { GameEvents::replayTargetNoteButtonPressed.Invoke(); }

void ReplayNoteButton::OnPlayTargetNotesStarted() { button->SetInteractable(false); }
void ReplayNoteButton::OnPlayTargetNotesEnded() { button->SetInteractable(true); }
// Keeps the button off between questions, until the next playback ends.
void ReplayNoteButton::OnQuestionEnded() { button->SetInteractable(false); }
