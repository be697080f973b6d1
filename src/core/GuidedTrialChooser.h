// Chooses daily training's next pitch: more often the weak ones and those the player confuses.
#pragma once

#include <vector>

#include "core/GuidedFigures.h"

// Each pitch of the set weighs 1, plus up to kMissWeight for its share of wrong answers (one right
// and one wrong assumed before any answer, so a new pitch weighs in as half missed), up to
// kSlowWeight for answers slower than the set's mean (full at twice it), and up to
// kConfusionWeight for how often it and another pitch of the set were taken for each other, as a
// share of the answers to the less asked of the two. A pitch asked twice in a row weighs 0, so that none comes three
// times running.
class GuidedTrialChooser {
public:
    static constexpr double kMissWeight = 2;
    static constexpr double kSlowWeight = 1;
    static constexpr double kConfusionWeight = 3;
    static constexpr int kMostInARow = 2;

    GuidedTrialChooser() = delete;

    // The weight of each pitch of `set`, in its order; `lastAsked` holds the pitches asked, latest last.
    static std::vector<double> Weights(const GuidedFigures& figures, const std::vector<int>& set,
                                       const std::vector<int>& lastAsked);
    // A pitch of `set` drawn by its weight with `draw`, a uniform number in [0, 1).
    static int Choose(const GuidedFigures& figures, const std::vector<int>& set, const std::vector<int>& lastAsked,
                      double draw);
};
