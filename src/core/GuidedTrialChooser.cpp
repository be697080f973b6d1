// Chooses daily training's next pitch: more often the weak ones and those the player confuses.
#include "core/GuidedTrialChooser.h"

#include <algorithm>
#include <numeric>

namespace {
using Figures = GuidedFigures;

const Figures::Pitch& Of(const Figures& figures, int pitch) { return figures.pitches[static_cast<size_t>(pitch)]; }

double MissShare(const Figures::Pitch& pitch) {
    return static_cast<double>(pitch.asked - pitch.right + 1) / static_cast<double>(pitch.asked + 2);
}

// The mean answer time of the set's pitches that have answers; 0 when none has.
double SetMeanMs(const Figures& figures, const std::vector<int>& set) {
    double sum = 0;
    int counted = 0;
    for (const int pitch : set) {
        if (Of(figures, pitch).asked == 0) continue;
        sum += Of(figures, pitch).responseMs;
        ++counted;
    }
    return counted > 0 ? sum / counted : 0;
}

double Slowness(const Figures::Pitch& pitch, double setMeanMs) {
    if (pitch.asked == 0 || setMeanMs <= 0) return 0;
    return std::clamp(pitch.responseMs / setMeanMs - 1, 0.0, 1.0);
}

// The largest share, over the other pitches of the set, of answers that took one of the pair for the other.
double ConfusedShare(const Figures& figures, const std::vector<int>& set, int pitch) {
    double most = 0;
    for (const int other : set) {
        if (other == pitch) continue;
        const int mixed = figures.confusion[static_cast<size_t>(pitch)][static_cast<size_t>(other)] +
                          figures.confusion[static_cast<size_t>(other)][static_cast<size_t>(pitch)];
        // Against the answers of the less asked of the two, so that a pair stands out as soon as one of it does.
        const int answers = std::min(Of(figures, pitch).asked, Of(figures, other).asked);
        if (mixed > 0) most = std::max(most, std::min(1.0, static_cast<double>(mixed) / std::max(1, answers)));
    }
    return most;
}

bool AskedTooOften(const std::vector<int>& lastAsked, int pitch) {
    constexpr auto kRun = static_cast<std::ptrdiff_t>(GuidedTrialChooser::kMostInARow);
    if (std::ssize(lastAsked) < kRun) return false;
    return std::all_of(lastAsked.end() - kRun, lastAsked.end(), [pitch](int asked) { return asked == pitch; });
}
}  // namespace

std::vector<double> GuidedTrialChooser::Weights(const GuidedFigures& figures, const std::vector<int>& set,
                                                const std::vector<int>& lastAsked) {
    const double setMeanMs = SetMeanMs(figures, set);
    std::vector<double> weights;
    weights.reserve(set.size());
    for (const int pitch : set) {
        if (AskedTooOften(lastAsked, pitch)) {
            weights.push_back(0);
            continue;
        }
        const Figures::Pitch& figure = Of(figures, pitch);
        weights.push_back(1 + kMissWeight * MissShare(figure) + kSlowWeight * Slowness(figure, setMeanMs) +
                          kConfusionWeight * ConfusedShare(figures, set, pitch));
    }
    return weights;
}

int GuidedTrialChooser::Choose(const GuidedFigures& figures, const std::vector<int>& set,
                               const std::vector<int>& lastAsked, double draw) {
    const std::vector<double> weights = Weights(figures, set, lastAsked);
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    double left = std::clamp(draw, 0.0, 1.0) * total;
    for (size_t i = 0; i < set.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (left < weights[i]) return set[i];
        left -= weights[i];
    }
    // A draw at the very top falls on the last pitch that may come.
    for (size_t i = set.size(); i-- > 0;)
        if (weights[i] > 0) return set[i];
    return set.empty() ? -1 : set.front();
}
