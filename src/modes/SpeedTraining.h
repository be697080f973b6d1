// Speed training: for each natural note, a stream of twelve notes in which the player taps the target.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ListeningComponent.h"
#include "core/Stats.h"
#include "host/runtime/SoleInstance.h"
#include "host/runtime/Label.h"
#include "host/runtime/Random.h"
#include "host/runtime/Routine.h"
#include "music/Instrument.h"
#include "music/NoteNames.h"

// The controller of the mode, placed once on the speed training screen. Each target is announced
// on the voice, then twelve notes follow at a steady pace; a tap anywhere off the controls (or the
// space bar or Enter) judges the note now sounding. A target's stream is one run: its notes are
// trials, and the run ends with a summary of its hits, misses, wrong taps, mean response time and
// d′, which the statistics keep per target. After the seventh target the app goes back to the menu.
class SpeedTraining : public ListeningComponent, public kv::SoleInstance<SpeedTraining> {
public:
    // Notes in a stream, and their first three entries, which are always the target.
    static constexpr int kStreamLength = 12;
    static constexpr int kTargetRepeats = 3;

    // Pause in seconds between a target's announcement and its stream; also the time over which
    // the placeholders appear.
    float afterTargetNoteDelay = 2.0f;
    // Seconds from the start of one stream note to the start of the next.
    float interNoteInterval = 1.75f;
    // Seconds a run's summary shows before the next target is announced.
    float summaryTime = 4.0f;
    // The targets in order, and the notes the streams are drawn from.
    std::vector<std::string> targetNotes = NaturalNames();
    int currentTargetNoteIndex = 0;
    // The stream note now sounding; empty during an announcement, when taps are ignored.
    std::string playedNote;
    // The clock, in seconds, of the frame that started playedNote.
    double playedNoteTime = 0;
    // What playedNote is played on.
    Instrument playedInstrument = Instrument::Harp;
    // The current stream note has been tapped.
    bool screenTapped = false;
    // The trials of the run under way, and the sum of its hits' response times in seconds.
    Stats::SpeedRunStats run;
    float runHitSeconds = 0;
    // The help button's tutorial covers the mode; its end announces the same target again.
    bool waitingForHelp = false;
    // The run's notes so far, each marked with its verdict; the note now sounding; one "?" per note
    // still to come; set in the scene.
    kv::Label* pastNotes = nullptr;
    kv::Label* currentNote = nullptr;
    kv::Label* futureNotes = nullptr;
    // The card that shows a run's summary, and its text; set in the scene.
    kv::Element* summary = nullptr;
    kv::Label* summaryText = nullptr;

    SpeedTraining();

    void Awake() override;
    // Looks for a tap while the mode is the current state.
    void Update() override;

    // Starts again from the first target with empty labels.
    void StartMode();
    // Stops every routine of the mode; on the way to the menu also empties the progress bar.
    void StopTraining();
    // A tap on the screen: judged against the note now sounding, once per note.
    void ScreenTapped();
    void CheckIfCorrectNote();
    void PlayStreamNote(const std::string& note);
    // The target three times and nine notes drawn from targetNotes, shuffled.
    std::vector<std::string> CreateNoteStream(const std::string& targetNote);

    // Sattolo's shuffle: every entry ends at another position than the one it started at.
    template <class T>
    static std::vector<T>& ShuffleList(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            const int j = kv::Random::Range(0, i);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
        return list;
    }

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnTutorialEnded(GameManager::GameState state);
    void OnHelpButtonPressed();

private:
    // Takes the run up again after the help button's tutorial, at the target it was on.
    void Resume();
    const std::string& Target() const { return targetNotes[static_cast<size_t>(currentTargetNoteIndex)]; }
    // "E - Note 5/12": the target and how many of its stream's notes have started.
    void SendProgressText(int notesStarted) const;
    bool TappedThisFrame() const;
    // Counts the stream note now ending as a trial of the run and adds it to the past notes.
    void CloseTrial();
    std::string PastNoteEntry(bool isTarget) const;
    // Keeps the run in the statistics and shows its summary.
    void EndRun();
    void ShowSummary(bool shown) const;
    // Whether nothing that takes touches (a tutorial, a popup) lies over the free area.
    bool FreeAreaUncovered() const;

    kv::Routine PlayTargetNote();
    kv::Routine FillFutureNotesOverTime(float time);
    kv::Routine PlayNoteStream();
};
