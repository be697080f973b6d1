// Daily training's trial choice, printed beside its goal: with 100,000 answers in the history, the
// figures are built once from its summary, then each trial keeps the latest answer and draws the next pitch.
// Run: bench_guided_choice [answers]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/GuidedFigures.h"
#include "core/GuidedPath.h"
#include "core/GuidedTrialChooser.h"
#include "host/storage/MemoryAnswerHistory.h"
#include "music/NoteNames.h"

namespace {

using Steady = std::chrono::steady_clock;

// Times the choice of a guided trial against a long history. An in-memory history is filled and
// summarised once into figures, a step timed on its own; after that the trials work on the figures
// alone. Each trial's choice feeds the next through the figures and the list of pitches asked, so
// the trials must run in order.
constexpr int kDefaultAnswers = 100000;
constexpr int kTrials = 20000;
constexpr double kChoiceGoalMs = 1;

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Only odd multiples of five come out wrong: i = 5 asks index 5 and answers 35 % 12 = 11, while i
// = 10 gives 70 % 12 = 10, the pitch asked. That is one wrong answer in ten.
void Fill(kv::AnswerHistory& history, int answers) {
    const auto& names = ChromaticNames();
    for (int i = 0; i < answers; ++i) {
        const auto& asked = names[static_cast<size_t>(i % 12)];
        const auto& answered = names[static_cast<size_t>(i % 5 == 0 ? (i * 7) % 12 : i % 12)];
        history.Append({1798000000000LL + i * 25000LL, 1, "guided", asked, 4 + i % 2, "Piano", answered,
                        asked == answered, 600 + i % 900});
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int answers = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultAnswers;
    kv::MemoryAnswerHistory history;
    Fill(history, answers);

    const auto built = Steady::now();
    GuidedFigures figures = GuidedFigures::FromSummary(history.Summarize({}));
    const double buildMs = Ms(Steady::now() - built);

    GuidedPath path = GuidedPath::Start();
    // The eight pitches make twelve only if Start() already holds 0, 3, 4 and 8.
    for (int pitch : {2, 6, 10, 5, 7, 9, 11, 1}) path.set.push_back(pitch);  // all twelve: the most to weigh
    // A fixed seed, so each run draws the same numbers.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> draw(0, 1);
    std::vector<int> lastAsked;
    std::vector<double> trialMs;
    trialMs.reserve(kTrials);
    for (int i = 0; i < kTrials; ++i) {
        const auto start = Steady::now();
        const int asked = GuidedTrialChooser::Choose(figures, path.set, lastAsked, draw(random));
        lastAsked.push_back(asked);
        // Even trials are answered right, odd ones one pitch higher, with 11 wrapping to 0.
        figures.Add(asked, (asked + i % 2) % 12, 700 + i % 500);
        trialMs.push_back(Ms(Steady::now() - start));
    }
    // The figures below are read by position, so the times must be sorted: of 20000, the median is
    // at 10000 and p99 at 19800.
    std::sort(trialMs.begin(), trialMs.end());
    std::printf("trial choice with %d answers in the history, %d trials over twelve pitches:\n", answers, kTrials);
    std::printf("  per trial: median %.4f ms, p99 %.4f ms, worst %.4f ms (goal: within %.0f ms)\n",
                trialMs[trialMs.size() / 2], trialMs[trialMs.size() * 99 / 100], trialMs.back(), kChoiceGoalMs);
    std::printf("  figures built once from the history's summary when the mode starts (in memory): %.2f ms\n", buildMs);
    return 0;
}
