// Keeps every answer of the modes in the player's answer history.
#include "modes/AnswerRecorder.h"

#include <chrono>
#include <algorithm>
#include <cmath>

#include "host/Platform.h"

using GameState = GameManager::GameState;

// Turns each answer event into one history record, converting its fields to the stored form, and
// appends it at once.
AnswerRecorder::AnswerRecorder() { Listen(GameEvents::answerGiven, &AnswerRecorder::OnAnswerGiven); }

// These names go into stored records, so renaming one would separate new answers from those
// already kept.
std::string AnswerRecorder::ModeName(GameState mode) {
    switch (mode) {
        case GameState::AccuracyTraining:
            return "accuracy";
        case GameState::Testing:
            return "test";
        case GameState::SpeedTraining:
            return "speed";
        case GameState::DailyTraining:
            return "guided";
        default:
            return "";
    }
}

void AnswerRecorder::OnAnswerGiven(const GameEvents::AnswerArgs& answer) {
    using namespace std::chrono;
    kv::AnswerRecord record;
    record.atMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    record.mode = ModeName(answer.mode);
    record.askedPitch = answer.asked.name;
    // Reads the first character as a digit: "5" becomes 5, and an empty octave becomes 0.
    record.askedOctave = answer.asked.octave.empty() ? 0 : answer.asked.octave.front() - '0';
    record.instrument = InstrumentName(answer.instrument);
    record.answered = answer.answered.empty() ? kTap : answer.answered;
    record.correct = answer.correct;
    // Negative times become 0 before rounding to whole milliseconds, so 2.5 seconds is kept as
    // 2500.
    record.responseMs = static_cast<int32_t>(std::lround(std::max(0.0f, answer.responseSeconds) * 1000.0f));
    kv::Platform::History().Append(std::move(record));
}
