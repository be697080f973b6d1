// The answer history's figures, printed beside their goals, for two histories already in the
// database: 100,000 answers within the last 30 days, and 1,000,000 answers of ten years of daily
// practice (274 answers a day, 3 s apart). For each: the frames of a scripted accuracy training in
// which each answer is stored, the opening of the insight overlay on all of them (on its grid page
// and on its trend page), and Append alone while the writer is busy.
// Run: bench_history [answers]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "app/World.h"
#include "core/PlayerProfile.h"
#include "host/sqlite/SqliteAnswerHistory.h"
#include "host/headless/HeadlessHost.h"
#include "modes/AccuracyTraining.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr double kFrameGoalMs = 16.7;
constexpr double kOpenGoalMs = 100;
const char* const kPitches[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
const int64_t kStartMs =
    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();

// A history already present: how many rows, and when the i-th of them was given (all before the run).
struct Present {
    const char* name;
    int rows;
    int64_t (*at)(int i, int rows);
};

// One every 25 seconds up to the start of the run.
int64_t Dense(int i, int rows) { return kStartMs - (rows - i) * 25000LL; }
// 274 a day, 3 s apart, one sitting a day, the last day yesterday.
int64_t Daily(int i, int rows) {
    constexpr int kPerDay = 274;
    const int days = (rows + kPerDay - 1) / kPerDay;
    return kStartMs - (days - i / kPerDay) * kDayMs + (i % kPerDay) * 3000LL;
}

const Present kPresent[] = {
    {"100,000 answers within the last 30 days", 100000, Dense},
    {"1,000,000 answers of ten years of daily practice", 1000000, Daily},
};

kv::AnswerRecord Row(int i, int64_t atMs) {
    return {atMs,         0, "accuracy", kPitches[i % 12], 4 + i % 2, "Piano", kPitches[(i * 7) % 12], i % 3 != 0,
            600 + i % 900};
}

void Fill(const fs::path& folder, const Present& present) {
    kv::SqliteAnswerHistory history(folder, 1);
    for (int i = 0; i < present.rows; ++i) history.Append(Row(i, present.at(i, present.rows)));
    history.Flush();
}

struct Figures {
    double median = 0, p99 = 0, max = 0;
};

Figures Summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back()};
}

// The app on the headless host over `folder`, started, past the welcome of a folder that has no
// saved profile yet.
std::unique_ptr<kv::HeadlessHost> StartedApp(const fs::path& folder) {
    ResetWorld();
    kv::HeadlessHost::Options options;
    options.buildScene = BuildScene;
    options.assetsRoot = KEYVORA_ASSETS_DIR;
    options.dataDir = folder;
    auto host = std::make_unique<kv::HeadlessHost>(std::move(options));
    host->Start();
    host->TryPress("ProfilePanel/CloseButton");
    return host;
}

// Each answer is a press: a touch down in one frame and up in the next, whose handler stores it.
std::vector<double> AnswerFrames(const fs::path& folder, int answers) {
    auto app = StartedApp(folder);
    kv::HeadlessHost& host = *app;
    PlayerProfile::firstTimeAccuracyTraining = false;
    host.Press("MenuPanel/AccuracyTrainingButton");
    std::vector<double> ms;
    for (int i = 0; i < answers; ++i) {
        const AccuracyTraining& training = *AccuracyTraining::instance;
        const std::string path = "AccuracyTrainingPanel/Keyboard/" + training.targetNotes.front().name;
        const auto start = Steady::now();
        host.Press(path);
        ms.push_back(Ms(Steady::now() - start) / 2);
        host.RunSeconds(1.5);  // to the next question
    }
    return ms;
}

// The insight overlay opened: the press on its button, on the span and the page given, which the
// overlay keeps from one opening to the next.
std::vector<double> Openings(const fs::path& folder, int count, const std::string& span, const std::string& page) {
    auto app = StartedApp(folder);
    kv::HeadlessHost& host = *app;
    host.Press("MenuPanel/StatsButton");
    host.RunSeconds(1);
    host.Press("StatsPanel/InsightButton");
    host.Press("InsightPanel/Span/" + span);
    host.Press("InsightPanel/Tabs/" + page);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        host.Press("InsightPanel/CloseButton");
        host.RunSeconds(0.5);  // past the rest of input after the overlay closed, which is no part of opening it
        const auto start = Steady::now();
        host.Press("StatsPanel/InsightButton");
        ms.push_back(Ms(Steady::now() - start));
    }
    return ms;
}

std::vector<double> Appends(const fs::path& folder, int count) {
    kv::SqliteAnswerHistory history(folder, 2);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const auto start = Steady::now();
        history.Append(Row(i, kStartMs));
        ms.push_back(Ms(Steady::now() - start));
    }
    return ms;
}

void Measure(const Present& present, int answers) {
    std::printf("== %s\n", present.name);
    const fs::path folder = fs::temp_directory_path() / ("keyvora-bench-history-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto fillStart = Steady::now();
    Fill(folder, present);
    std::printf("history with %d answers written in %.0f ms\n", present.rows, Ms(Steady::now() - fillStart));

    const Figures frames = Summary(AnswerFrames(folder, answers));
    std::printf(
        "frame storing an answer (%d answers): median %.3f ms, p99 %.3f ms, max %.3f ms   goal: none over %.1f ms  "
        "%s\n",
        answers, frames.median, frames.p99, frames.max, kFrameGoalMs, frames.max <= kFrameGoalMs ? "met" : "MISSED");
    // The grid of the whole history and of its last 30 days; the trend page shows the last 30 days whatever the span.
    const struct {
        const char* span;
        const char* page;
    } openings[] = {{"All", "Notes"}, {"Month", "Notes"}, {"All", "Trend"}};
    for (const auto& o : openings) {
        const Figures figures = Summary(Openings(folder, 20, o.span, o.page));
        std::printf(
            "insight opened on its %s page, span %s (20 times): median %.1f ms, worst %.1f ms   goal: within "
            "%.0f ms  %s\n",
            o.page, o.span, figures.median, figures.max, kOpenGoalMs, figures.max <= kOpenGoalMs ? "met" : "MISSED");
    }
    const Figures appends = Summary(Appends(folder, 10000));
    std::printf(
        "Append alone (10000, writer busy): median %.4f ms, p99 %.4f ms, max %.4f ms   goal: well under %.1f ms  %s\n",
        appends.median, appends.p99, appends.max, kFrameGoalMs, appends.max <= kFrameGoalMs ? "met" : "MISSED");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    const int answers = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    for (const auto& present : kPresent) Measure(present, answers);
    return 0;
}
