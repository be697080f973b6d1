// What the history tells of each pitch, for choosing daily training's next trial.
#include "core/GuidedFigures.h"

#include "core/GuidedPath.h"

GuidedFigures GuidedFigures::FromHistory(const std::vector<kv::AnswerRecord>& answers) {
    GuidedFigures figures;
    for (const kv::AnswerRecord& answer : answers) figures.Add(answer);
    return figures;
}

void GuidedFigures::Add(const kv::AnswerRecord& answer) {
    const int asked = GuidedPath::IndexOf(answer.askedPitch);
    const int answered = GuidedPath::IndexOf(answer.answered);
    if (asked >= 0 && answered >= 0) Add(asked, answered, answer.responseMs);
}

void GuidedFigures::Add(int asked, int answered, int responseMs) {
    Pitch& pitch = pitches[static_cast<size_t>(asked)];
    ++pitch.asked;
    if (asked == answered) ++pitch.right;
    pitch.responseMs += (responseMs - pitch.responseMs) / pitch.asked;
    ++confusion[static_cast<size_t>(asked)][static_cast<size_t>(answered)];
}
