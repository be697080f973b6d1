// Loading, saving, the derived figures and the clear operations of the statistics store.
#include "core/Stats.h"

#include "core/SaturatingCounter.h"
#include "core/StoreTable.h"
#include "host/Platform.h"
#include "music/NoteNames.h"

namespace {
// Every key of the store, in the order of reading and writing: key, field and the value a
// missing key loads as, which is also the start value. Both counters of a pitch name are
// read and written together.
const StoreTable& Table() {
    using T = StoreTable;
    using NoteStats = Stats::NoteStats;
    using SpeedRunStats = Stats::SpeedRunStats;
    static const StoreTable table = {
        T::Value("accuracyTraining_correctNotes", Stats::accuracyTraining_correctNotes, 0),
        T::Value("accuracyTraining_totalNotes", Stats::accuracyTraining_totalNotes, 0),
        T::Value("accuracyTraining_percentage", Stats::accuracyTraining_percentage, 0.0f),
        T::Value("speedTraining_correctTaps", Stats::speedTraining_correctTaps, 0),
        T::Value("speedTraining_totalTaps", Stats::speedTraining_totalTaps, 0),
        T::Value("speedTraining_averageResponseTime", Stats::speedTraining_averageResponseTime, 0.0f),
        T::Family(Stats::recentTestNoteStats, NoteNames(), T::Verbatim, [](const std::string&) { return NoteStats{}; },
                  {T::Part("recentTestNoteStats_totalOccurences_", &NoteStats::totalOccurences),
                   T::Part("recentTestNoteStats_correctIdentifications_", &NoteStats::correctIdentifications)}),
        T::Value("recentTest_percentage", Stats::recentTest_percentage, 0.0f),
        T::Value("recentTest_level", Stats::recentTest_level, 0),
        T::Value("recentTest_length", Stats::recentTest_length, 0),
        T::Family(Stats::speedTrainingRuns, NaturalNames(), T::Verbatim,
                  [](const std::string&) { return SpeedRunStats{}; },
                  {T::Part("speedTrainingRun_hits_", &SpeedRunStats::hits),
                   T::Part("speedTrainingRun_misses_", &SpeedRunStats::misses),
                   T::Part("speedTrainingRun_falseAlarms_", &SpeedRunStats::falseAlarms),
                   T::Part("speedTrainingRun_correctRejections_", &SpeedRunStats::correctRejections),
                   T::Part("speedTrainingRun_dPrime_", &SpeedRunStats::dPrime)}),
    };
    return table;
}

// A running mean over n values, the newest of which is `value`; a count below 1 (never passed
// by speed training, which counts the tap first) starts the mean afresh instead of dividing by 0.
float RunningMean(float average, float value, int n) {
    if (n < 1) return value;
    return (value + average * static_cast<float>(n - 1)) / static_cast<float>(n);
}

// correct / total as a percentage; a zero total (never passed by the modes) gives 0, not NaN.
float Percentage(int correct, int total) {
    return total == 0 ? 0.0f : static_cast<float>(correct) / static_cast<float>(total) * 100.0f;
}
}  // namespace

void Stats::Load() { Table().Load(kv::Platform::Prefs()); }

void Stats::Save() {
    Table().Save(kv::Platform::Prefs());
    kv::Platform::Prefs().Flush();
}

void Stats::SetResponseTimeAverage(float newResponseTime) {
    currentSession_speedTraining_averageResponseTime = RunningMean(
        currentSession_speedTraining_averageResponseTime, newResponseTime, currentSession_speedTraining_correctTaps);
    speedTraining_averageResponseTime =
        RunningMean(speedTraining_averageResponseTime, newResponseTime, speedTraining_correctTaps);
}

void Stats::SetAccuracyTrainingPercentage() {
    currentSession_accuracyTraining_percentage =
        Percentage(currentSession_accuracyTraining_correctNotes, currentSession_accuracyTraining_totalNotes);
    accuracyTraining_percentage = Percentage(accuracyTraining_correctNotes, accuracyTraining_totalNotes);
}

void Stats::SetRecentTestPercentage(int totalNotes, int correctNotes) {
    recentTest_percentage = Percentage(correctNotes, totalNotes);
}

void Stats::ZeroTrainingFigures() {
    accuracyTraining_correctNotes = 0;
    accuracyTraining_totalNotes = 0;
    accuracyTraining_percentage = 0;
    speedTraining_correctTaps = 0;
    speedTraining_totalTaps = 0;
    speedTraining_averageResponseTime = 0;
    currentSession_accuracyTraining_correctNotes = 0;
    currentSession_accuracyTraining_totalNotes = 0;
    currentSession_accuracyTraining_percentage = 0;
    currentSession_speedTraining_correctTaps = 0;
    currentSession_speedTraining_totalTaps = 0;
    currentSession_speedTraining_averageResponseTime = 0;
    for (auto& [note, run] : speedTrainingRuns) run = SpeedRunStats{};
}

void Stats::ClearStats() {
    ZeroTrainingFigures();
    Save();
}

void Stats::ClearPlayerProfile() {
    StartRecentTest(0, 0);
    Save();
}

void Stats::ClearRecentTestNotes() {
    for (auto& [note, stats] : recentTestNoteStats) stats = NoteStats{};
}

void Stats::StartRecentTest(int level, int length) {
    ClearRecentTestNotes();
    recentTest_percentage = 0;
    recentTest_level = level;
    recentTest_length = length;
}

int Stats::RecentTestAnswered() {
    int answered = 0;
    for (const auto& [note, stats] : recentTestNoteStats) answered = SaturatingSum(answered, stats.totalOccurences);
    return answered;
}

bool Stats::RecentTestLeft() { return RecentTestAnswered() < recentTest_length; }

void Stats::ResetToStartValues() {
    ZeroTrainingFigures();
    Table().Reset();
}
