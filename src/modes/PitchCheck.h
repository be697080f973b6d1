// The pitch check: 36 notes on trained and untrained timbres and octaves, answered with no feedback,
// no replay and no reference, each after a masker that wipes the last note from memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ListeningComponent.h"
#include "host/runtime/Routine.h"
#include "host/runtime/SoleInstance.h"
#include "modes/PitchCheckScore.h"
#include "modes/PitchCheckTrial.h"

// The controller of the PitchCheck state, placed once on its screen. Entering the state shows the
// introduction the first time, then waits for the check's sounds, draws the whole order of trials
// and plays the first note. Each answer is kept in the answer history under the check's id; after
// the last one the score is kept in lastScore and the results screen is asked for. A check left
// halfway keeps its answers in the history and never reaches the results.
class PitchCheck : public ListeningComponent, public kv::SoleInstance<PitchCheck> {
public:
    static constexpr int kPitchClasses = 12;
    static constexpr int kPerPitchClass = 3;
    static constexpr int kTrials = kPitchClasses * kPerPitchClass;
    // Of the trials, this many play an untrained timbre or octave.
    static constexpr int kUntrainedTrials = kTrials / 2;

    // Seconds of masking between an answer and the next note, and of pause after the last answer;
    // set in the scene.
    float maskerSeconds = 1.5f;
    float resultsPause = 1.0f;

    // The check under way (or the last one): its trials in playing order, the one asked, its id.
    std::vector<PitchCheckTrial> trials;
    int current = -1;
    int64_t checkId = 0;
    // A note is waiting for its answer.
    bool asking = false;
    // The clock when the note asked began.
    double noteStartTime = 0;
    // The score of the last check that was finished.
    std::optional<PitchCheckScore> lastScore;

    PitchCheck();

    void Awake() override;

    // Every pitch class kPerPitchClass times, kUntrainedTrials of them on an untrained voice (each
    // pitch class has one or two of those), in a random order; trained trials play one of
    // `trainedVoices`.
    static std::vector<PitchCheckTrial> DrawTrials(const std::vector<CheckVoice>& trainedVoices);

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnTutorialEnded(GameManager::GameState state);
    void NotePressed(const std::string& note);

private:
    void Begin();
    // The trained voices whose samples are in (a browser may still be fetching some).
    static std::vector<CheckVoice> LoadedTrainedVoices();
    kv::Routine Prepare();
    kv::Routine Next();
    void Ask(int index);
    void Keep(const PitchCheckTrial& trial) const;
    void SendProgress(int answered) const;
};
