// The replay button of an answering screen: asks for the question again, pressable only between playbacks.
#include "screens/ReplayNoteButton.h"

#include "core/GameEvents.h"
#include "host/Button.h"

void ReplayNoteButton::Awake() { button = dynamic_cast<kv::Button*>(element()); }

void ReplayNoteButton::OnEnable() {
    GameEvents::playTargetNotesStarted.AddListener(this, &ReplayNoteButton::OnPlayTargetNotesStarted);
    GameEvents::playTargetNotesEnded.AddListener(this, &ReplayNoteButton::OnPlayTargetNotesEnded);
    GameEvents::questionEnded.AddListener(this, &ReplayNoteButton::OnQuestionEnded);
}

void ReplayNoteButton::OnDisable() {
    GameEvents::playTargetNotesStarted.RemoveListener(this, &ReplayNoteButton::OnPlayTargetNotesStarted);
    GameEvents::playTargetNotesEnded.RemoveListener(this, &ReplayNoteButton::OnPlayTargetNotesEnded);
    GameEvents::questionEnded.RemoveListener(this, &ReplayNoteButton::OnQuestionEnded);
}

void ReplayNoteButton::ButtonPressed() { GameEvents::replayTargetNoteButtonPressed.Invoke(); }

void ReplayNoteButton::OnPlayTargetNotesStarted() { button->SetInteractable(false); }
void ReplayNoteButton::OnPlayTargetNotesEnded() { button->SetInteractable(true); }
void ReplayNoteButton::OnQuestionEnded() { button->SetInteractable(false); }
