// Accuracy training: questions of one or more notes, answered on the keyboard, with feedback and a running score.
#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ListeningComponent.h"
#include "host/runtime/SoleInstance.h"
#include "host/runtime/Routine.h"
#include "music/Instrument.h"
#include "music/Note.h"

// The controller of the mode, placed once on the accuracy training screen. It starts when its
// state is entered (on the very first entry only after the tutorial), asks questions for as long
// as the state lasts and stops every routine when the state is left. It asks the notes in play
// (TrainingNotes): the player's enabled notes, or a level's when the visit practises one.
class AccuracyTraining : public ListeningComponent, public kv::SoleInstance<AccuracyTraining> {
public:
    using Note = ::Note;

    // Instrument of the playback under way or last made.
    Instrument targetInstrument = Instrument::Harp;
    // Pitch name last drawn, and octave last given (it decides the next one).
    std::string targetNote;
    std::string targetOctave;
    // Last feedback text sent to the prompt.
    std::string feedbackMessage;
    // Base pause in seconds after a question before the next; set in the scene.
    float interNoteDelay = 0;
    // Right answers and answers given since the mode was entered.
    int correctNotes = 0;
    int totalNotes = 0;
    // An answer is being handled; further presses are ignored.
    bool isValidating = false;
    // The notes of the current question, in the order drawn; one list reused for every question.
    std::vector<Note> targetNotes;
    // Notes of the current question already answered right.
    int correctTargetNotes = 0;
    // Notes per question for this visit to the mode.
    int numberOfTargetNotes = 1;
    // A playback of the question's notes is under way, and the last playback started.
    bool playingTargetNotes = false;
    kv::RoutineHandle playTargetNotesCoroutine;
    // The clock, in seconds, of the frame that started the latest playback.
    double playbackStartTime = 0;
    // The help button's tutorial covers the mode; its end takes the question up again.
    bool waitingForHelp = false;

    AccuracyTraining();

    void Awake() override;

    // Resets the visit's score and sets up the first question.
    void StartMode();
    // Stops every routine of the mode; on the way to the menu also empties the progress bar.
    void StopTraining();
    // Plays the question's notes again, whatever the state.
    void ReplayTargetNotes();
    // A pitch name for the question: enabled, and none of the question's notes so far.
    std::string CheckNote();
    // The next octave: alternates "5", "4", "5", ...
    std::string CheckOctave();
    // A random enabled instrument.
    Instrument CheckInstrument();

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnTutorialEnded(GameManager::GameState mode);
    void NotePressed(const std::string& note);
    void OnReplayTargetNoteButtonPressed();
    void OnPractiseLevel(const GameEvents::PractiseArgs& args);
    void OnHelpButtonPressed();

private:
    // Takes the question up again after the help button's tutorial.
    void Resume();
    // Starts a playback of the question's notes unless one is under way.
    void PlayTargetNotes();
    void StopPlayTargetNotes();
    // One answer given: a note answered right, or the wrong answer that ends its question.
    void CountAnswer();
    // Sends the visit's score to the progress bar.
    void SendScore();
    bool IsAnswer(const std::string& note) const;
    std::string IncorrectMessage() const;

    kv::Routine SetAndPlayTargetNotes();
    kv::Routine ValidateNote(std::string note);
    kv::Routine PlayTargetNotes_Coroutine();
};
