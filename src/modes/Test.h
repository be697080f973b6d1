// The level tests: a stream of single notes over a level's pitch names, answered without feedback, graded at the end.
#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ListeningComponent.h"
#include "host/runtime/SoleInstance.h"
#include "host/runtime/Routine.h"
#include "music/Instrument.h"
#include "music/TestArgs.h"

// The controller of the Testing state, placed once on the test screen. A test starts on
// message_startTest (on the very first test only after the tutorial), plays its notes one at a
// time, keeps the per-note results of the latest test in the statistics store, and at the end
// reports testEnded and asks for the EndOfTest screen.
class Test : public ListeningComponent, public kv::SoleInstance<Test> {
public:
    using TestArgs = ::TestArgs;

    // The level definitions: entry n - 1 defines level n; set in the scene.
    std::vector<TestArgs> tests;
    // Pause in seconds between an answer and the next note; set in the scene.
    float interNoteDelay = 0;
    // Level asked for last (1 and up), as asked: the level rule compares it with the player's.
    int testLevel = 0;
    // The current test's pitch names, in playing order.
    std::vector<std::string> noteStream;
    int notesToPlay = 0;
    // Notes played so far, the one being asked included.
    int playedNotes = 0;
    int correctNotes = 0;
    // An answer is being handled; further presses are ignored.
    bool isValidating = false;
    // The note being asked: pitch name, octave digit, instrument. Kept between tests.
    std::string targetNote;
    std::string targetOctave;
    Instrument targetInstrument = Instrument::Harp;
    // The clock, in seconds, of the frame that started the latest playback of the note.
    double playbackStartTime = 0;
    // The help button's tutorial covers the test; its end takes the test up at the same note.
    bool waitingForHelp = false;

    Test();

    void Awake() override;

    void OnStartTest(int level);
    // Resets the counters, builds the stream and plays its first note.
    void StartMode(int uniqueNotes);
    void StopTest();
    // Each of the first uniqueNotes pitch names once per pass. With more than three names, in a
    // random order per pass and never the same name twice in a row, also across passes. With three
    // or fewer, "never twice in a row" would make the stream predictable (two names alternate), so
    // the whole stream is shuffled at once, with no name more than twice in a row.
    std::vector<std::string> CreateNoteStream(int uniqueNotes) const;
    std::string CheckNote() const;
    // The most names a level may have for its stream to be shuffled as a whole.
    static constexpr int kFewNames = 3;
    // The next octave: alternates "5", "4", "5", ... across tests as well.
    std::string CheckOctave() const;
    Instrument CheckInstrument() const;
    void ReplayTargetNote();

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnReplayTargetNoteButtonPressed();
    void NotePressed(const std::string& note);
    void OnTutorialEnded(GameManager::GameState state);
    void OnHelpButtonPressed();

private:
    // Takes the test up again after the help button's tutorial.
    void Resume();
    // Grades the complete test, reports testEnded and asks for the end-of-test screen.
    void EndTest();
    std::vector<std::string> StreamByPasses(int uniqueNotes) const;
    std::vector<std::string> ShuffledStream(int uniqueNotes) const;
    // The definition of a level; a level outside the table takes the nearest one defined.
    const TestArgs& Definition(int level) const;
    // Passes over the level's names: two, or for all twelve names as many as the test length
    // holds whole, and at least one.
    int Passes(int uniqueNotes) const;
    // "Note 2/4": the note now asked, of the notes the test asks (the last once all are answered).
    void SendProgress();
    void SetAndPlayTargetNote();
    kv::Routine ValidateNote(std::string note);
};
