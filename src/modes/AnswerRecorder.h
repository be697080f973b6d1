// Keeps every answer of the modes in the player's answer history.
#pragma once

#include <string>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ListeningComponent.h"

class AnswerRecorder : public ListeningComponent {
public:
    // What a tap in speed training is kept as in the "answered" field.
    static constexpr const char* kTap = "tap";

    AnswerRecorder();

    // The history's name of a mode: "accuracy", "test", "speed", "guided"; empty for a state without answers.
    static std::string ModeName(GameManager::GameState mode);

private:
    void OnAnswerGiven(const GameEvents::AnswerArgs& answer);
};
