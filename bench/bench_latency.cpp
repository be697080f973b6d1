// Press-to-sound figures of the windowed app, driven by xdotool clicks, each printed beside its
// goal of one frame plus one audio buffer:
//   free play: from a key press's SDL event time to its note's first non-silent sample reaching
//     the audio callback, over fast repeated presses of one key;
//   speed training: how far the response time the app shows is from the time between the stream
//     note's first sample reaching the callback and the tap's event time.
// The instants come from the app's --latency-trace lines. Run under a display with xdotool
// (bench/run_latency.sh uses Xvfb):
//   bench_latency KEYVORA_BINARY [presses] [taps]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Child.h"
#include "host/sdl/CanvasViewport.h"

namespace {

namespace fs = std::filesystem;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

// One "keyvora-latency WHAT NAME VALUE" line; inputs have their kind as NAME.
struct TraceLine {
    std::string what, name;
    double value = 0;
};

// The element rects of a dump ("PATH: shown rect=X,Y,W,H ...").
std::map<std::string, Rect> ReadDump(const fs::path& file) {
    std::map<std::string, Rect> rects;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(": ");
        const auto at = line.find(" rect=");
        Rect r;
        if (colon == std::string::npos || at == std::string::npos ||
            std::sscanf(line.c_str() + at + 6, "%f,%f,%f,%f", &r.x, &r.y, &r.width, &r.height) != 4)
            continue;
        rects[line.substr(0, colon)] = r;
    }
    return rects;
}

// A data folder past the welcome and speed training's tutorial, and the rects of the screens used.
std::map<std::string, Rect> PrepareDataFolder(const std::string& app, const fs::path& dir) {
    const fs::path script = dir / "prepare.script", data = dir / "data";
    std::ofstream(script) << "wait 0.5\npress ProfilePanel/CloseButton\ndump " << (dir / "menu.txt").string()
                          << "\npress MenuPanel/SpeedTrainingButton\nwait 1\n"
                             "press TutorialPanel/NextButton\nwait 0.5\npress TutorialPanel/NextButton\nwait 0.5\n"
                             "press TutorialPanel/NextButton\nwait 0.5\ndump "
                          << (dir / "speed.txt").string()
                          << "\npress HeaderPanel/BackButton\nwait 1\npress MenuPanel/FreePlayButton\nwait 1\ndump "
                          << (dir / "free.txt").string() << "\n";
    Child prepare({app, "--headless", "--script", script.string(), "--data", data.string()});
    while (prepare.ReadLine(60)) {
    }
    if (prepare.Wait(60) != 0) {
        std::fprintf(stderr, "the headless preparation failed:\n%s\n", prepare.log().c_str());
        std::exit(1);
    }
    auto rects = ReadDump(dir / "menu.txt");
    rects.merge(ReadDump(dir / "speed.txt"));
    rects.merge(ReadDump(dir / "free.txt"));
    return rects;
}

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        while (fgets(chunk, sizeof chunk, pipe)) out += chunk;
        pclose(pipe);
    }
    return out;
}

// The app's window as xdotool reaches it: clicks at canvas points.
class Window {
public:
    explicit Window(pid_t pid) {
        id_ = std::atol(Run("xdotool search --sync --pid " + std::to_string(pid) + " 2>/dev/null").c_str());
        std::istringstream shell(Run("xdotool getwindowgeometry --shell " + std::to_string(id_)));
        float width = 0, height = 0;
        for (std::string line; std::getline(shell, line);) {
            if (line.rfind("WIDTH=", 0) == 0) width = std::stof(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) height = std::stof(line.substr(7));
        }
        viewport_ = kv::CanvasViewport::Fit(width, height);
    }
    bool ok() const { return id_ != 0 && viewport_.targetWidth > 0; }

    void Click(float canvasX, float canvasY) const {
        const kv::Point p = viewport_.ToTarget({canvasX, canvasY});
        const std::string command = "xdotool mousemove --window " + std::to_string(id_) + " " +
                                    std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)) +
                                    " click 1";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "xdotool failed: %s\n", command.c_str());
    }
    void ClickCentre(const Rect& r) const { Click(r.x + r.width / 2, r.y + r.height / 2); }

private:
    long id_ = 0;
    kv::CanvasViewport viewport_;
};

// The app's trace lines, read as they come.
class Trace {
public:
    explicit Trace(Child& app) : app_(app) {}

    // Reads lines for that many seconds; the lines read.
    std::vector<TraceLine> Pump(double seconds) {
        std::vector<TraceLine> got;
        const long long until = NowNs() + static_cast<long long>(seconds * 1e9);
        for (long long left; (left = until - NowNs()) > 0;) {
            const auto line = app_.ReadLine(left / 1e9);
            if (!line) continue;
            std::istringstream words(*line);
            std::string tag;
            TraceLine t;
            if (!(words >> tag >> t.what) || tag != "keyvora-latency") continue;
            // The value is the last word; input-frame lines have no name before it.
            std::string first, second;
            words >> first >> second;
            t.name = second.empty() ? "" : first;
            t.value = std::atof((second.empty() ? first : second).c_str());
            got.push_back(t);
        }
        lines_.insert(lines_.end(), got.begin(), got.end());
        return got;
    }
    const std::vector<TraceLine>& lines() const { return lines_; }

private:
    Child& app_;
    std::vector<TraceLine> lines_;
};

struct Figures {
    std::vector<double> ms;
    double mean() const {
        double sum = 0;
        for (double v : ms) sum += v;
        return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// Press to first sample of each press of `clip`, from the lines [from, to).
Figures FreePlayLatency(const std::vector<TraceLine>& lines, size_t from, size_t to, const std::string& clip,
                        int& sounded) {
    std::vector<double> presses, firsts;
    for (size_t i = from; i < to; ++i) {
        if (lines[i].what == "input" && lines[i].name == "mouse-down") presses.push_back(lines[i].value);
        if (lines[i].what == "first-sample" && lines[i].name == clip) firsts.push_back(lines[i].value);
    }
    sounded = static_cast<int>(firsts.size());
    Figures f;
    for (size_t i = 0; i < std::min(presses.size(), firsts.size()); ++i) f.ms.push_back(firsts[i] - presses[i]);
    return f;
}

bool IsStreamNote(const std::string& path) {
    return path.rfind("Audio/Notes/", 0) == 0 && path.find("/Voice/") == std::string::npos;
}

std::string PitchOf(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.size() - 1);  // the octave's digit off
}

struct SpeedFigures {
    Figures error;          // |shown - true| per tap, ms
    double signedMean = 0;  // mean of shown - true, ms
    double shownMean = 0;   // mean of the unrounded shown times, s
};

// Each tap on a stream note: the shown time (frame clocks) against the true time (trace instants).
SpeedFigures SpeedTrainingError(const std::vector<TraceLine>& lines, size_t from) {
    SpeedFigures f;
    const TraceLine* note = nullptr;
    double noteFirstMs = -1;
    double signedSum = 0, shownSum = 0;
    for (size_t i = from; i < lines.size(); ++i) {
        const TraceLine& t = lines[i];
        if (t.what == "play" && IsStreamNote(t.name)) {
            note = &t;
            noteFirstMs = -1;
        } else if (note && t.what == "first-sample" && t.name == note->name && noteFirstMs < 0) {
            noteFirstMs = t.value;
        } else if (note && noteFirstMs >= 0 && t.what == "input" && t.value - noteFirstMs < 1000) {
            const auto frame = std::find_if(lines.begin() + static_cast<long>(i), lines.end(),
                                            [](const TraceLine& l) { return l.what == "input-frame"; });
            if (frame == lines.end()) break;
            const double shown = static_cast<float>(frame->value - note->value);
            const double shownRounded = std::round(shown * 100) / 100;
            const double error = shownRounded * 1000 - (t.value - noteFirstMs);
            f.error.ms.push_back(std::abs(error));
            signedSum += error;
            shownSum += shown;
            note = nullptr;  // one tap per note counts
        }
    }
    if (!f.error.ms.empty()) {
        f.signedMean = signedSum / static_cast<double>(f.error.ms.size());
        f.shownMean = shownSum / static_cast<double>(f.error.ms.size());
    }
    return f;
}

// A figure of the preference file ({"float": X} or {"int": N}).
double StoredValue(const fs::path& prefs, const std::string& key) {
    std::ifstream in(prefs);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto at = text.find("\"" + key + "\"");
    if (at == std::string::npos) return -1;
    const auto colon = text.find(':', text.find('{', at));
    return std::atof(text.c_str() + colon + 1);
}

// Free play's figure when the clips were mixed by SDL2_mixer, on the same benchmark and machine.
struct {
    double mean, worst;
} constexpr kMixerBefore{7.59, 23.69};

void Report(const char* figure, const Figures& f, double goalMs) {
    std::printf("%-48s mean %6.2f ms  worst %6.2f ms  goal: <= %.2f ms (1 frame + 1 buffer)\n", figure, f.mean(),
                f.worst(), goalMs);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_latency KEYVORA_BINARY [presses] [taps]\n");
        return 2;
    }
    const std::string app = argv[1];
    const int presses = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    const int taps = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;
    const fs::path dir = fs::temp_directory_path() / ("keyvora-bench-latency-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto rects = PrepareDataFolder(app, dir);
    for (const char* path : {"MenuPanel/FreePlayButton", "MenuPanel/SpeedTrainingButton", "HeaderPanel/BackButton",
                             "FreePlayPanel/Keyboard/C4", "SpeedTrainingPanel/TapArea"})
        if (!rects.count(path)) {
            std::fprintf(stderr, "the dumps have no %s\n", path);
            return 1;
        }

    Child child({app, "--data", (dir / "data").string(), "--startup-trace", "--latency-trace"});
    if (!child.WaitFor("keyvora-startup input-open ", 30)) {
        std::fprintf(stderr, "keyvora did not start:\n%s\n", child.log().c_str());
        return 1;
    }
    const Window window(child.pid());
    if (!window.ok()) {
        std::fprintf(stderr, "xdotool found no keyvora window\n");
        return 1;
    }
    Trace trace(child);
    trace.Pump(0.5);
    std::mt19937 random(1);
    const auto Between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };

    // Free play: one key pressed again and again, faster than its note lasts. The lower part of
    // C4 is clear of the black key above it.
    window.ClickCentre(rects.at("MenuPanel/FreePlayButton"));
    trace.Pump(1.2);
    const size_t freeFrom = trace.lines().size();
    const Rect c4 = rects.at("FreePlayPanel/Keyboard/C4");
    for (int i = 0; i < presses; ++i) {
        window.Click(c4.x + c4.width / 2, c4.y + c4.height * 0.85f);
        trace.Pump(Between(0.06, 0.25));
    }
    trace.Pump(1.0);
    const size_t freeTo = trace.lines().size();
    std::string clip;
    for (size_t i = freeFrom; i < freeTo && clip.empty(); ++i)
        if (trace.lines()[i].what == "play") clip = trace.lines()[i].name;

    // Speed training: a tap on every target note, some time after it starts; after the seventh
    // target the app is back on the menu and the mode starts again.
    window.ClickCentre(rects.at("HeaderPanel/BackButton"));
    trace.Pump(1.2);
    window.ClickCentre(rects.at("MenuPanel/SpeedTrainingButton"));
    const size_t speedFrom = trace.lines().size();
    const Rect area = rects.at("SpeedTrainingPanel/TapArea");
    std::string target;
    int tapped = 0, streamNotes = 0;
    long long tapAt = 0, restartAt = 0;  // when the planned tap and the planned restart are due
    const long long deadline = NowNs() + static_cast<long long>((taps * 8 + 60) * 1e9);
    while (tapped < taps && NowNs() < deadline) {
        long long next = NowNs() + 50'000'000;
        for (long long at : {tapAt, restartAt})
            if (at > 0) next = std::min(next, at);
        for (const auto& t : trace.Pump(std::max(0.0, (next - NowNs()) / 1e9))) {
            if (t.what != "play" || t.name.rfind("Audio/Notes/", 0) != 0) continue;
            if (!IsStreamNote(t.name)) {
                target = PitchOf(t.name);
                continue;
            }
            if (PitchOf(t.name) == target) tapAt = NowNs() + static_cast<long long>(Between(0.25, 0.7) * 1e9);
            if (++streamNotes % 84 == 0) restartAt = NowNs() + 3'000'000'000LL;
        }
        if (tapAt > 0 && NowNs() >= tapAt) {
            window.Click(area.x + area.width * 0.2f, area.y + area.height * 0.1f);
            ++tapped;
            tapAt = 0;
        }
        if (restartAt > 0 && NowNs() >= restartAt) {
            window.ClickCentre(rects.at("MenuPanel/SpeedTrainingButton"));
            restartAt = 0;
        }
    }
    trace.Pump(1.0);
    kill(child.pid(), SIGTERM);  // the quit path saves the statistics
    while (child.ReadLine(20)) {
    }
    child.Wait(20);

    int sounded = 0;
    const Figures free = FreePlayLatency(trace.lines(), freeFrom, freeTo, clip, sounded);
    const SpeedFigures speed = SpeedTrainingError(trace.lines(), speedFrom);
    // The audio line comes before the menu takes input, in the start-up's part of the log.
    const std::string& log = child.log();
    const auto at = log.find("keyvora-latency audio ");
    std::istringstream audio(at == std::string::npos ? "" : log.substr(at + 22));
    std::string driver;
    double rate = 44100, frames = 512;
    audio >> driver >> rate >> frames;
    const double goalMs = 1000.0 / 60 + frames * 1000.0 / rate;
    const fs::path prefs = dir / "data" / "preferences.json";

    std::printf("Keyvora press-to-sound latency in the window (%s audio driver, %.0f Hz, %.0f-frame buffers)\n",
                driver.c_str(), rate, frames);
    std::printf("free play: %d presses of %s, %d sounded\n", presses, clip.c_str(), sounded);
    Report("  press to first sample at the audio callback", free, goalMs);
    std::printf("  %-46s mean %6.2f ms  worst %6.2f ms  (SDL2_mixer's channels, 100 presses)\n", "before our own mixer",
                kMixerBefore.mean, kMixerBefore.worst);
    std::printf("speed training: %d taps, %zu timed; the app stored %.0f right taps\n", tapped, speed.error.ms.size(),
                StoredValue(prefs, "speedTraining_correctTaps"));
    Report("  |shown response time - true time|", speed.error, goalMs);
    std::printf("  shown - true on average %+.2f ms; mean shown time %.4f s, the app's stored average %.4f s\n",
                speed.signedMean, speed.shownMean, StoredValue(prefs, "speedTraining_averageResponseTime"));
    if (const char* keep = std::getenv("KEYVORA_BENCH_TRACE")) std::ofstream(keep) << child.log();
    fs::remove_all(dir);
    return free.ms.size() == static_cast<size_t>(presses) && !speed.error.ms.empty() ? 0 : 1;
}
