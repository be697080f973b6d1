// Daily training's path and trial choice: learners who earn pitches, guessers and late answers who
// do not, the window, the order pitches join in, the favoured confused pair and the stored form.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "core/GuidedFigures.h"
#include "core/GuidedPath.h"
#include "core/GuidedTrialChooser.h"
#include "host/storage/MemoryAnswerHistory.h"

namespace {

// A player on the path: `answer` gives the pitch pressed and the time taken for a trial of `asked`
// that the player has heard `exposures` times before.
struct Player {
    // The fixed seed makes a walk repeatable. The chooser and the simulated answers draw from this
    // one engine, so an extra draw in either shifts all that follow.
    std::mt19937 random{7};
    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(random); }
};

struct Trial {
    int asked;
    int answered;
    int responseMs;
};

// Walks the path over `trials` trials, checking at each answer, from its own log of the answers
// since the set last changed, that a pitch joins exactly when the rule holds. Gives the trial at
// which each pitch joined.
template <class Answer>
std::vector<int> Walk(int trials, Answer answer) {
    GuidedPath path = GuidedPath::Start();
    GuidedFigures figures;
    Player player;
    std::vector<int> lastAsked;
    std::vector<bool> rightSinceChange;
    std::array<int, 12> askedSinceJoined{};
    std::vector<int> joinedAt;
    for (int t = 1; t <= trials; ++t) {
        // Taken before the answer is given, because Answer may move the window and the trial has
        // to be judged by the one the player faced.
        const int window = path.windowMs;
        const int asked = GuidedTrialChooser::Choose(figures, path.set, lastAsked, player.Uniform());
        EXPECT_TRUE(path.InSet(asked));
        lastAsked.push_back(asked);
        const Trial trial = answer(player, asked);
        figures.Add(asked, trial.answered, trial.responseMs);
        rightSinceChange.push_back(trial.answered == asked && trial.responseMs <= window);
        ++askedSinceJoined[static_cast<size_t>(asked)];

        // Works out independently whether a pitch is due: every pitch in the set asked at least 10
        // times, at least 27 of the last 30 answers right and in time, and fewer than 12 pitches
        // in the set. This has to come before path.Answer, which can add to the set that these
        // checks read.
        const bool askedEnough = std::ranges::all_of(path.set, [&](int p) { return askedSinceJoined[p] >= 10; });
        const auto last30 =
            rightSinceChange.size() >= 30 ? std::count(rightSinceChange.end() - 30, rightSinceChange.end(), true) : 0;
        const bool rule = askedEnough && rightSinceChange.size() >= 30 && last30 >= 27 && path.set.size() < 12;
        const auto outcome = path.Answer(asked, trial.answered == asked, trial.responseMs);
        EXPECT_EQ(outcome.joined >= 0, rule) << "trial " << t;
        if (outcome.joined < 0) continue;
        joinedAt.push_back(t);
        // A new pitch restarts the run of answers, so at least 30 more are needed before the next
        // can join. Only the newcomer's count goes back to zero; pitches already in the set keep
        // theirs.
        rightSinceChange.clear();
        askedSinceJoined[static_cast<size_t>(outcome.joined)] = 0;
    }
    return joinedAt;
}

// Answers a pitch right more often, and faster, the more often it has been heard.
auto Learner() {
    // The counts live inside the closure, so each call of Learner starts a player who has heard
    // nothing. At 0 hearings a pitch is right 55% of the time after 3200 ms, at 20 it is 95% after
    // 2300 ms; accuracy stops at 99% from 22 hearings and time at 650 ms from 57. A wrong answer
    // is the next semitone up, with 11 wrapping to 0.
    return [exposures = std::array<int, 12>{}](Player& player, int asked) mutable {
        const int heard = exposures[static_cast<size_t>(asked)]++;
        const double accuracy = std::min(0.99, 0.55 + 0.02 * heard);
        const int ms = std::max(650, 3200 - 45 * heard);
        const bool right = player.Uniform() < accuracy;
        return Trial{asked, right ? asked : (asked + 1) % 12, ms};
    };
}

TEST(GuidedPathTest, ALearnerGainsPitchesOnlyWhenTheRuleHolds) {
    const std::vector<int> joinedAt = Walk(4000, Learner());
    std::cout << "simulated learner, trials to each new pitch:";
    for (const int t : joinedAt) std::cout << ' ' << t;
    std::cout << '\n';
    EXPECT_GE(joinedAt.size(), 4u);
    // The rule needs 30 answers, so trial 30 is the earliest possible. A learner who begins at 55%
    // is expected to need longer than that.
    EXPECT_GT(joinedAt.front(), 30);
}

TEST(GuidedPathTest, AGuesserOfOneNoteAndALatePlayerStayAtThreePitches) {
    // The first player is right only when C is asked. As no pitch comes three times running, that
    // is at most 20 of any 30 trials, short of the 27 needed. The second is right every time but
    // takes 4001 ms, one more than the 4000 ms the window starts at and does not exceed.
    const struct {
        const char* player;
        Trial (*answer)(Player&, int);
    } cases[] = {
        {"always answers C, quickly", [](Player&, int) { return Trial{0, 0, 500}; }},
        {"always right, always just after the window", [](Player&, int asked) { return Trial{asked, asked, 4001}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        // The chooser's pitch is the one asked; the answer's own pitch field is ignored.
        const auto joined = Walk(1000, [&c](Player& player, int asked) {
            Trial trial = c.answer(player, asked);
            trial.asked = asked;
            return trial;
        });
        // The message is built only when the check fails, which means the list has an entry for
        // front() to return.
        EXPECT_TRUE(joined.empty()) << "joined at trial " << joined.front();
    }
}

TEST(GuidedPathTest, LateAnswersNeverCountAsRight) {
    GuidedPath path = GuidedPath::Start();
    // The limit itself is still in time: with a 4000 ms window, 4001 is late and 4000 is not. A
    // late answer is not left out of recentRight but entered as false, so it counts against the
    // player.
    const auto late = path.Answer(0, true, path.windowMs + 1);
    EXPECT_TRUE(late.late);
    EXPECT_FALSE(late.rightInWindow);
    const auto onTime = path.Answer(0, true, path.windowMs);
    EXPECT_FALSE(onTime.late);
    EXPECT_TRUE(onTime.rightInWindow);
    EXPECT_EQ(path.recentRight, (std::vector<bool>{false, true}));
}

TEST(GuidedPathTest, TheWindowFollowsTheMedianAnswerTimeWithinItsBounds) {
    const struct {
        const char* player;
        int answerMs;
        int mastered;
        int windowMs;
    } cases[] = {
        {"slow answers keep the starting window", 3500, 0, 4000},
        {"1.2 s answers give 1.8 s, held at 2 s", 1200, 0, 2000},
        {"1.6 s answers give 2.4 s", 1600, 0, 2400},
        {"with all twelve mastered, 1 s answers give 1.5 s", 1000, 12, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        GuidedPath path = GuidedPath::Start();
        path.mastered = c.mastered;
        // Nine answers leave the window alone and the tenth moves it to one and a half times the
        // median, within bounds: 1600 gives 2400, 1200 gives 1800 raised to 2000, and 3500 gives
        // 5250 cut to 4000. With twelve mastered the lower bound drops, so 1000 may give 1500. Ten
        // answers are too few for a pitch to join.
        for (int i = 0; i < 9; ++i) path.Answer(path.set[i % 3], true, c.answerMs);
        EXPECT_EQ(path.windowMs, GuidedPath::kStartWindowMs) << "too few answers to tell";
        path.Answer(path.set[0], true, c.answerMs);
        EXPECT_EQ(path.windowMs, c.windowMs);
    }
}

TEST(GuidedPathTest, PitchesJoinFarthestFromThoseInFirst) {
    GuidedPath path = GuidedPath::Start();
    std::vector<std::string> order;
    for (int pitch : path.set) order.push_back(GuidedPath::NameOf(pitch));
    // Pushing each pitch into the set is what makes the next call give another, until a full set
    // gives a negative number. From C, E and G#, the pitches D, F# and A# lie two semitones from
    // their nearest neighbour and join first. The other six are then all one semitone away, and
    // the expected order takes naturals before sharps, each from low to high.
    while (path.NextPitch() >= 0) {
        const int next = path.NextPitch();
        order.push_back(GuidedPath::NameOf(next));
        path.set.push_back(next);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"C", "E", "G#", "D", "F#", "A#", "F", "G", "A", "B", "C#", "D#"}));
}

TEST(GuidedPathTest, TheChoiceFavoursAConfusedPairAndNeverAsksAPitchThreeTimesRunning) {
    GuidedPath path = GuidedPath::Start();
    path.set.push_back(2);  // C, E, G#, D
    GuidedFigures figures;
    // Equal figures for all four pitches, so the dozen confusions added next are the only thing
    // that can set their weights apart.
    for (int pitch : path.set)
        for (int i = 0; i < 40; ++i) figures.Add(pitch, pitch, 900);
    // E is taken for G# a dozen times.
    for (int i = 0; i < 12; ++i) figures.Add(8, 4, 900);
    // Weights come in the order of the set, so 0 to 3 are C, E, G# and D. C and D have no part in
    // the confusion and must stay equal. The counts further down are indexed by pitch number
    // instead, where E is 4 and G# is 8.
    const auto weights = GuidedTrialChooser::Weights(figures, path.set, {});
    EXPECT_GT(weights[1], 1.5 * weights[0]) << "E, answered for G#";
    EXPECT_GT(weights[2], 1.5 * weights[0]) << "G#, asked and taken for E";
    EXPECT_NEAR(weights[0], weights[3], 1e-9);

    std::mt19937 random(3);
    std::vector<int> asked;
    std::array<int, 12> count{};
    for (int i = 0; i < 4000; ++i) {
        asked.push_back(
            GuidedTrialChooser::Choose(figures, path.set, asked, std::uniform_real_distribution<double>(0, 1)(random)));
        ++count[static_cast<size_t>(asked.back())];
        if (asked.size() < 3) continue;
        ASSERT_FALSE(asked[asked.size() - 1] == asked[asked.size() - 2] &&
                     asked[asked.size() - 2] == asked[asked.size() - 3]);
    }
    EXPECT_GT(count[4], count[0] * 3 / 2);
    EXPECT_GT(count[8], count[2] * 3 / 2);
}

TEST(GuidedPathTest, TheFiguresOfTheHistoryLeaveOutAnswersThatNameNoPitch) {
    kv::MemoryAnswerHistory history;
    for (const kv::AnswerRecord& row : {kv::AnswerRecord{0, 1, "guided", "C#", 4, "Piano", "D", false, 800},
                                        kv::AnswerRecord{0, 1, "accuracy", "C#", 5, "Harp", "C#", true, 1200},
                                        kv::AnswerRecord{0, 1, "speed", "C", 4, "Voice", "tap", true, 300}})
        history.Append(row);
    // The two C# rows count together although their mode, octave and instrument differ: two asked,
    // one right, mean time (800 + 1200) / 2 = 1000. The wrong one is entered under asked 1,
    // answered 2. "tap" names no pitch, so C has not been asked at all.
    GuidedFigures figures = GuidedFigures::FromSummary(history.Summarize({}));
    EXPECT_EQ(figures.pitches[1].asked, 2);
    EXPECT_EQ(figures.pitches[1].right, 1);
    EXPECT_DOUBLE_EQ(figures.pitches[1].responseMs, 1000);
    EXPECT_EQ(figures.confusion[1][2], 1);
    EXPECT_EQ(figures.pitches[0].asked, 0);
    figures.Add(1, 1, 1300);
    EXPECT_EQ(figures.pitches[1].right, 2);
    // The new time of 1300 pulls the mean by a third of the difference: 1000 + 300 / 3 = 1100.
    EXPECT_DOUBLE_EQ(figures.pitches[1].responseMs, 1100) << "moved a third of the way";
}

TEST(GuidedPathTest, TheStoredFormReadsBackAndAnythingElseReadsAsNoPath) {
    GuidedPath path = GuidedPath::Start();
    // Twelve answers, wrong at 0, 4 and 8, give a mixed record and are enough to move the window,
    // so the round trip covers values that differ from those of a fresh path.
    for (int i = 0; i < 12; ++i) path.Answer(path.set[i % 3], i % 4 != 0, 900 + i);
    path.Practised(20000, 60000);
    const auto back = GuidedPath::Parse(path.Serialize());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, path);

    const std::string good = path.Serialize();
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        // The text to replace has to occur in the stored form: if find fails, replace throws, so a
        // change of key names or spacing shows up here as well.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each text breaks one rule: empty, not an object, fields missing, a pitch twice, fewer than
    // three pitches, pitch 12 when they run from 0 to 11, a window made 92000 by the extra digit,
    // a stray character in the answer record, 13 mastered out of 12, and text cut off halfway.
    for (const std::string& bad :
         {std::string(""), std::string("[]"), std::string("{\"set\":[0,4,8]}"),
          replaced("\"set\":[0,4,8]", "\"set\":[0,4,4]"), replaced("\"set\":[0,4,8]", "\"set\":[0,4]"),
          replaced("\"set\":[0,4,8]", "\"set\":[0,4,12]"), replaced("\"windowMs\":", "\"windowMs\":9"),
          replaced("\"recentRight\":\"", "\"recentRight\":\"x"), replaced("\"mastered\":0", "\"mastered\":13"),
          good.substr(0, good.size() / 2)}) {
        EXPECT_FALSE(GuidedPath::Parse(bad).has_value()) << bad;
    }
}

TEST(GuidedPathTest, TheRunOfDaysGrowsDayByDayAndEndsAfterADayMissed) {
    GuidedPath path = GuidedPath::Start();
    // Two sessions on day 100 add up to 3000 ms but count as one day of the run. Day 101 makes it
    // two, which still stands on day 102 because that day is not over. By day 103 a whole day has
    // been missed, so the run reads 0 and practice starts it again at 1.
    path.Practised(100, 1000);
    path.Practised(100, 2000);
    EXPECT_EQ(path.RunOn(100), 1);
    EXPECT_EQ(path.PractisedOn(100), 3000);
    path.Practised(101, 500);
    EXPECT_EQ(path.RunOn(101), 2);
    EXPECT_EQ(path.RunOn(102), 2) << "today may still be practised";
    EXPECT_EQ(path.RunOn(103), 0);
    EXPECT_EQ(path.PractisedOn(102), 0);
    path.Practised(103, 500);
    EXPECT_EQ(path.RunOn(103), 1);
}

}  // namespace
