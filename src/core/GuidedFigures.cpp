// What the history tells of each pitch, for choosing daily training's next trial.
#include "core/GuidedFigures.h"

// Both index pitches by pitch class from C, as GuidedPath does.
static_assert(GuidedFigures::kPitchCount == kv::AnswerSummary::kPitches);

GuidedFigures GuidedFigures::FromSummary(const kv::AnswerSummary& summary) {
    GuidedFigures figures;
    for (size_t i = 0; i < figures.pitches.size(); ++i) {
        const auto& from = summary.pitches[i];
        figures.pitches[i] = {from.answers, from.right, from.medianMs};
    }
    figures.confusion = summary.confusion;
    return figures;
}

void GuidedFigures::Add(int asked, int answered, int responseMs) {
    Pitch& pitch = pitches[static_cast<size_t>(asked)];
    ++pitch.asked;
    if (asked == answered) ++pitch.right;
    pitch.responseMs += (responseMs - pitch.responseMs) / pitch.asked;
    ++confusion[static_cast<size_t>(asked)][static_cast<size_t>(answered)];
}
