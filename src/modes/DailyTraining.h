// Daily training: a guided path of pitches, each trial answered within a response window.
#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GuidedFigures.h"
#include "core/GuidedPath.h"
#include "core/ListeningComponent.h"
#include "host/runtime/Color.h"
#include "host/runtime/Routine.h"
#include "host/runtime/SoleInstance.h"
#include "modes/DailySession.h"
#include "music/Instrument.h"
#include "music/Note.h"

namespace kv {
class Element;
class Image;
class Label;
}  // namespace kv

// The controller of the mode, placed once on its screen. Entering the state starts a session (on
// the very first entry only after the tutorial): the path is read from the answer history, each
// trial plays one pitch of the set on a random enabled instrument and octave, and the keyboard
// opens only the set's keys. The ring shows the window running out; an answer after it is late
// and never counts as right. After each answer the path is stored again; a pitch that joins is
// introduced by name and sound. Once the session's minutes (a setting) are over, its summary shows.
class DailyTraining : public ListeningComponent, public kv::SoleInstance<DailyTraining> {
public:
    // Set in the scene.
    kv::Image* ring = nullptr;         // filled radially with the share of the window left
    kv::Label* ringText = nullptr;     // the seconds left, then "late"
    kv::Label* pitchesText = nullptr;  // the set's names
    kv::Element* summary = nullptr;    // shown at the session's end
    kv::Label* summaryText = nullptr;
    // What the summary takes the place of: the prompt, the replay button, the set, the keyboard.
    std::vector<kv::Element*> trialElements;
    float interTrialDelay = 0;      // seconds after an answer before the next trial
    float lateReadingDelay = 0;     // added after a late answer, whose message gives its figures
    float introductionSeconds = 0;  // how long a new pitch's introduction lasts
    kv::Color ringColor{1, 1, 1, 1};
    kv::Color lateColor{1, 1, 1, 1};

    // The path as it stands, and the figures its trials are chosen by.
    GuidedPath path;
    GuidedFigures figures;
    DailySession session;
    // The trial under way, or the last: its pitch (chromatic index), note and instrument.
    int targetPitch = -1;
    Note target;
    Instrument targetInstrument = Instrument::Harp;
    // A trial waits for its answer; an answer is being handled.
    bool trialOpen = false;
    bool isValidating = false;
    bool waitingForHelp = false;

    DailyTraining();

    void Awake() override;
    void Update() override;

    // Reads the path and the figures and starts the session's first trial.
    void StartMode();
    void StopTraining();

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnTutorialEnded(GameManager::GameState mode);
    void NotePressed(const std::string& note);
    void OnReplayTargetNoteButtonPressed();
    void OnHelpButtonPressed();

private:
    kv::Routine NextTrial();
    kv::Routine ValidateNote(std::string note);
    kv::Routine Introduce(int pitch);
    void PlayTarget();
    void OpenSetKeys();
    // Feedback on the prompt, the keys and in sound.
    void ShowFeedback(const std::string& note, bool right, const GuidedPath::Outcome& outcome, int responseMs,
                      int windowMs);
    // Adds the time since the last answer (at most a pause's worth) to today's practice.
    void CountPractice();
    void SendProgress();
    void ShowRing(bool shown);
    bool SessionOver() const;
    void ShowSummary(bool shown);

    std::vector<int> lastAsked_;
    std::vector<Note> targetNotes_;  // the trial's note, as the keyboard's feedback takes it
    double trialStartTime_ = 0;
    double sessionStartTime_ = 0;
    double countedUntil_ = 0;
};
