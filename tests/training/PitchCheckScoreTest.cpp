// The pitch check's score: accuracy against guessing computed exactly, error size on the circle,
// answer times, and trained against untrained sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/runtime/Random.h"
#include "modes/PitchCheck.h"
#include "modes/PitchCheckScore.h"
#include "music/NoteNames.h"

namespace {

// The check's 36 trials, each pitch class three times, the first 18 on an untrained voice, each
// answered by `answer` after `ms`.
std::vector<PitchCheckTrial> Answered(const std::function<std::string(const std::string&)>& answer, int ms = 900) {
    std::vector<PitchCheckTrial> trials;
    for (int k = 0; k < PitchCheck::kTrials; ++k) {
        PitchCheckTrial trial;
        trial.pitch = ChromaticNames()[static_cast<size_t>(k % 12)];
        trial.voice = k < PitchCheck::kUntrainedTrials ? CheckVoice{"Bassoon", 2} : CheckVoice{"Piano", 4, true};
        trial.answered = answer(trial.pitch);
        trial.responseMs = ms + 100 * (k % 3);
        trials.push_back(trial);
    }
    return trials;
}

// P(X >= k) summed directly, term by term, for the small cases where doubles hold every term.
double DirectTail(int k, int n, double p) {
    double sum = 0;
    for (int i = k; i <= n; ++i) {
        double choose = 1;
        for (int j = 1; j <= i; ++j) choose = choose * (n - i + j) / j;
        sum += choose * std::pow(p, i) * std::pow(1 - p, n - i);
    }
    return sum;
}

TEST(PitchCheckScoreTest, APerfectCheckIsFarBeyondGuessing) {
    const auto score = PitchCheckScore::Of(Answered([](const std::string& pitch) { return pitch; }));
    EXPECT_EQ(score.all.correct, 36);
    EXPECT_DOUBLE_EQ(score.all.Share(), 1.0);
    // (1/12)^36, about 1.4e-39: no double sum of 1 minus the rest could reach it.
    EXPECT_LT(score.guessProbability, 1e-30);
    EXPECT_NEAR(std::log10(score.guessProbability), 36 * std::log10(1.0 / 12), 1e-9);
    EXPECT_EQ(score.meanErrorSemitones, 0.0);
    EXPECT_EQ(score.trained.correct, 18);
    EXPECT_EQ(score.untrained.correct, 18);
    for (const auto& pitch : ChromaticNames()) EXPECT_EQ(score.byPitch.at(pitch).correct, 3) << pitch;
}

// Always answering one note names each pitch class once in three: 3 of 36, which is just what
// guessing gives, and an error of 3 semitones on average (0 to 6 round the circle and back).
TEST(PitchCheckScoreTest, OneNoteForEveryAnswerScoresWhatGuessingGives) {
    const auto score = PitchCheckScore::Of(Answered([](const std::string&) { return std::string("C"); }));
    EXPECT_EQ(score.all.correct, 3);
    EXPECT_NEAR(score.guessProbability, DirectTail(3, 36, 1.0 / 12), 1e-12);
    EXPECT_GT(score.guessProbability, 0.5);
    EXPECT_DOUBLE_EQ(score.meanErrorSemitones, 3.0);
    EXPECT_EQ(score.byPitch.at("C").correct, 3);
    EXPECT_EQ(score.byPitch.at("G").correct, 0);
}

TEST(PitchCheckScoreTest, TailProbabilitiesAreExact) {
    struct Tail {
        int k, n;
        double p, expected;
    };
    for (const Tail t : {Tail{0, 36, 1 / 12.0, 1.0}, Tail{37, 36, 1 / 12.0, 0.0}, Tail{1, 1, 0.25, 0.25},
                         Tail{2, 3, 0.5, 0.5}, Tail{10, 36, 1 / 12.0, DirectTail(10, 36, 1 / 12.0)}})
        EXPECT_NEAR(PitchCheckScore::AtLeast(t.k, t.n, t.p), t.expected, 1e-12 * std::max(1.0, t.expected))
            << t.k << " of " << t.n;
}

// The median of the answer times, and the answers after 3 s counted as slow; unanswered trials
// (a check left halfway) count nowhere.
TEST(PitchCheckScoreTest, TimesAreTheMedianAndSlowAnswersAreCounted) {
    auto trials = Answered([](const std::string& pitch) { return pitch; }, 2900);
    trials.back().answered.clear();
    const auto score = PitchCheckScore::Of(trials);
    EXPECT_EQ(score.all.answered, 35);
    EXPECT_DOUBLE_EQ(score.medianSeconds, 3.0);
    EXPECT_EQ(score.slow, 11);  // the answers at 3.0 s are not after 3 s; those at 3.1 s are
}

TEST(PitchCheckScoreTest, TheDrawHoldsEachPitchClassThriceAndHalfTheTrialsUntrained) {
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        kv::Random::Seed(seed);
        const auto trials = PitchCheck::DrawTrials({{"Piano", 4, true}, {"Harp", 5, true}});
        ASSERT_EQ(trials.size(), 36u);
        std::map<std::string, int> count, untrained;
        for (const auto& trial : trials) {
            ++count[trial.pitch];
            if (!trial.voice.trained) ++untrained[trial.pitch];
        }
        int allUntrained = 0;
        for (const auto& pitch : ChromaticNames()) {
            EXPECT_EQ(count[pitch], 3) << pitch;
            EXPECT_GE(untrained[pitch], 1) << pitch;
            EXPECT_LE(untrained[pitch], 2) << pitch;
            allUntrained += untrained[pitch];
        }
        EXPECT_EQ(allUntrained, 18) << "seed " << seed;
    }
}

}  // namespace
