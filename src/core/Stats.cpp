// Loading, saving, the derived figures and the clear operations of the statistics store.
#include "core/Stats.h"

#include "host/Platform.h"
#include "music/NoteNames.h"

namespace {
const std::string kTotalPrefix = "recentTestNoteStats_totalOccurences_";
const std::string kCorrectPrefix = "recentTestNoteStats_correctIdentifications_";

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

void Stats::Load() {
    auto& prefs = kv::Platform::Prefs();
    accuracyTraining_correctNotes = prefs.GetInt("accuracyTraining_correctNotes", 0);
    accuracyTraining_totalNotes = prefs.GetInt("accuracyTraining_totalNotes", 0);
    accuracyTraining_percentage = prefs.GetFloat("accuracyTraining_percentage", 0);
    speedTraining_correctTaps = prefs.GetInt("speedTraining_correctTaps", 0);
    speedTraining_totalTaps = prefs.GetInt("speedTraining_totalTaps", 0);
    speedTraining_averageResponseTime = prefs.GetFloat("speedTraining_averageResponseTime", 0);
    LoadRecentTestNoteStats();
    recentTest_percentage = prefs.GetFloat("recentTest_percentage", 0);
}

void Stats::LoadRecentTestNoteStats() {
    auto& prefs = kv::Platform::Prefs();
    for (const auto& note : NoteNames()) {
        NoteStats& stats = recentTestNoteStats[note] = NoteStats{};
        stats.totalOccurences = prefs.GetInt(kTotalPrefix + note, 0);
        stats.correctIdentifications = prefs.GetInt(kCorrectPrefix + note, 0);
    }
}

void Stats::Save() {
    auto& prefs = kv::Platform::Prefs();
    prefs.SetInt("accuracyTraining_correctNotes", accuracyTraining_correctNotes);
    prefs.SetInt("accuracyTraining_totalNotes", accuracyTraining_totalNotes);
    prefs.SetFloat("accuracyTraining_percentage", accuracyTraining_percentage);
    prefs.SetInt("speedTraining_correctTaps", speedTraining_correctTaps);
    prefs.SetInt("speedTraining_totalTaps", speedTraining_totalTaps);
    prefs.SetFloat("speedTraining_averageResponseTime", speedTraining_averageResponseTime);
    SaveRecentTestNoteStats();
    prefs.SetFloat("recentTest_percentage", recentTest_percentage);
    prefs.Flush();
}

void Stats::SaveRecentTestNoteStats() {
    auto& prefs = kv::Platform::Prefs();
    for (const auto& note : NoteNames()) {
        const NoteStats* stats = recentTestNoteStats.Find(note);
        if (!stats) continue;
        prefs.SetInt(kTotalPrefix + note, stats->totalOccurences);
        prefs.SetInt(kCorrectPrefix + note, stats->correctIdentifications);
    }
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
}

void Stats::ClearStats() {
    ZeroTrainingFigures();
    Save();
}

void Stats::ClearPlayerProfile() {
    ClearRecentTestNotes();
    recentTest_percentage = 0;
    Save();
}

void Stats::ClearRecentTestNotes() {
    for (auto& [note, stats] : recentTestNoteStats) stats = NoteStats{};
}

void Stats::ResetToStartValues() {
    ZeroTrainingFigures();
    recentTestNoteStats.clear();
    recentTest_percentage = 0;
}
