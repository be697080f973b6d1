// The pitch check's results screen: fills its figures from the check just finished.
#pragma once

#include <map>
#include <string>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "modes/PitchCheckScore.h"

namespace kv {
class Label;
}

class PitchCheckResults : public ListeningComponent {
public:
    kv::Label* accuracy = nullptr;
    kv::Label* chance = nullptr;
    kv::Label* errorSize = nullptr;
    kv::Label* answerTime = nullptr;
    kv::Label* trained = nullptr;
    kv::Label* untrained = nullptr;
    // One label per pitch name, as "C#".
    std::map<std::string, kv::Label*> byPitch;

    PitchCheckResults();

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void Show(const PitchCheckScore& score);

    // The probability as people read it: "59 %" down to 0.1 %, then "1.4e-39".
    static std::string ProbabilityText(double probability);
    // Whether the score lies within what guessing gives (one in twenty or more).
    static bool LikeGuessing(const PitchCheckScore& score) { return score.guessProbability >= kLikeGuessing; }
    static constexpr double kLikeGuessing = 0.05;
};
