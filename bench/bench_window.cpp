// The windowed app's figures, each printed beside its goal: start-up to the splash and to the menu
// taking input (against a bare SDL window), idle CPU on the still menu, and memory beyond a bare
// window with the same renderer. Run under a display (bench/run_window.sh uses Xvfb):
//   bench_window KEYVORA_BINARY BARE_WINDOW_BINARY [runs]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Child.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

// CPU seconds (user + system) used, from a /proc stat file of a process or thread.
double CpuSecondsOf(const fs::path& statFile) {
    std::ifstream in(statFile);
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The name in parentheses can itself hold spaces or parentheses, so the split starts after the
    // last ")" and the space behind it. From "12 (a) b) S 1" the fields begin at "S".
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // i follows the field numbers of the proc stat format: the state is field 3, and user and
    // system time are fields 14 and 15, in clock ticks. At 100 ticks a second, 250 ticks are 2.5
    // s.
    for (int i = 3; fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
        if (i == 15) break;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double CpuSeconds(pid_t pid) { return CpuSecondsOf("/proc/" + std::to_string(pid) + "/stat"); }

// CPU seconds per thread name.
std::map<std::string, double> ThreadCpuSeconds(pid_t pid) {
    std::map<std::string, double> seconds;
    std::error_code error;
    // With the error code, a task folder that can't be opened gives an empty map instead of an
    // exception.
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        // Added up, because several threads can carry the same name and then share one entry.
        seconds[name] += CpuSecondsOf(task.path() / "stat");
    }
    return seconds;
}

// A /proc/<pid>/status figure in MiB ("VmHWM", "VmRSS").
double StatusMiB(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
    return 0;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper middle
// value, {1, 2, 3, 4} giving 3, and no values give 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Report(const char* figure, double value, const char* unit, const std::string& goal) {
    std::printf("%-52s %9.3f %-4s  %s%s\n", figure, value, unit, goal.empty() ? "" : "goal: ", goal.c_str());
}

// The process id keeps two benchmarks running at once apart. Anything left under the name is
// deleted first, so the app starts with an empty data folder.
fs::path FreshDataDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("keyvora-bench-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_window KEYVORA_BINARY BARE_WINDOW_BINARY [runs]\n");
        return 2;
    }
    const std::string app = argv[1], bare = argv[2];
    // Text that isn't a number reads as 0 and is raised to 1, so the start-up loop runs at least
    // once.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;

    // 1. Start-up times, medians of several runs.
    std::vector<double> bareShown, bareDefaultShown, splash, input;
    for (int i = 0; i < runs; ++i) {
        // Each renderer is paired with the list that takes its times. Measuring both inside the
        // same loop as the app spreads changes in machine load over the three.
        for (auto [mode, into] : {std::pair{"software", &bareShown}, std::pair{"default", &bareDefaultShown}}) {
            Child child({bare, mode, "0"});
            if (auto t = child.WaitFor("bare-window shown ", 10)) into->push_back(*t);
            child.Wait(10);
        }
        const fs::path data = FreshDataDir("start");
        Child child({app, "--data", data.string(), "--startup-trace", "--close-after-frames", "3"});
        const auto s = child.WaitFor("keyvora-startup splash-shown ", 20);
        const auto in = child.WaitFor("keyvora-startup input-open ", 20);
        // Both times or neither, so that the two medians cover the same starts.
        if (s && in) {
            splash.push_back(*s);
            input.push_back(*in);
        } else {
            std::fprintf(stderr, "keyvora did not report its start-up:\n%s\n", child.log().c_str());
        }
        child.Wait(20);
        // Removed only after the wait for the child, which has the folder as its data folder.
        fs::remove_all(data);
    }

    // 2. Idle CPU and memory on the still menu, beside a bare window's.
    const fs::path data = FreshDataDir("idle");
    Child idle({app, "--data", data.string(), "--startup-trace"});
    const bool started = idle.WaitFor("keyvora-startup input-open ", 30).has_value();
    // Lets start-up work settle, so that it isn't counted as idle use.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double cpu0 = CpuSeconds(idle.pid());
    const auto threads0 = ThreadCpuSeconds(idle.pid());
    const auto t0 = Steady::now();
    std::this_thread::sleep_for(std::chrono::seconds(20));
    // The time measured, not the 20 s asked for, since a sleep can run over.
    const double span = std::chrono::duration<double>(Steady::now() - t0).count();
    // A share of one core: 0.06 CPU seconds over 20 s is 0.003, printed as 0.3 %.
    const double cpu = (CpuSeconds(idle.pid()) - cpu0) / span;
    auto threads = ThreadCpuSeconds(idle.pid());
    // Turns the totals in threads into shares of a core in place. A name missing from the first
    // snapshot appeared during the interval, so its count starts from 0.
    for (auto& [name, seconds] : threads) {
        const auto before = threads0.find(name);
        seconds = (seconds - (before == threads0.end() ? 0 : before->second)) / span;
    }
    // Read before the signal, while the process and its /proc entry still exist.
    const double appPeak = StatusMiB(idle.pid(), "VmHWM");
    kill(idle.pid(), SIGTERM);  // SDL turns SIGTERM into SDL_QUIT: the quit path with its save
    const int idleExit = idle.Wait(20);
    fs::remove_all(data);

    // The same 20 s of a bare window, the floor the idle menu is measured beside.
    Child bareIdle({bare, "software", "30"});
    // Stays at -1 if the bare window never reports itself shown, so the figure prints as -100 %
    // and can't be taken for a real zero.
    double bareCpu = -1;
    if (bareIdle.WaitFor("bare-window shown ", 10)) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double bare0 = CpuSeconds(bareIdle.pid());
        const auto b0 = Steady::now();
        std::this_thread::sleep_for(std::chrono::seconds(20));
        bareCpu = (CpuSeconds(bareIdle.pid()) - bare0) / std::chrono::duration<double>(Steady::now() - b0).count();
    }
    kill(bareIdle.pid(), SIGTERM);
    bareIdle.Wait(20);

    double barePeak = 0, bareDefaultPeak = 0;
    for (auto [mode, into] : {std::pair{"software", &barePeak}, std::pair{"default", &bareDefaultPeak}}) {
        Child child({bare, mode, "3"});
        child.WaitFor("bare-window shown ", 10);
        // The pause lets the window get past its first moments; the peak is then read while the
        // child is still running, before the wait for its end.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        *into = StatusMiB(child.pid(), "VmHWM");
        child.Wait(10);
    }

    const double bareMedian = Median(bareShown);
    std::printf("Keyvora window benchmarks (%d runs each for start-up; medians)\n", runs);
    Report("bare SDL window appears (software renderer)", bareMedian, "s", "reference");
    Report("bare SDL window appears (SDL's default renderer)", Median(bareDefaultShown), "s", "reference");
    // The goal is worked out from this run's reference. A bare median of 0.123 s doubles to
    // "0.246000", cut to five characters as "0.246".
    Report("process start to splash shown", Median(splash), "s",
           "<= " + std::to_string(2 * bareMedian).substr(0, 5) + " s (twice the bare window)");
    Report("process start to menu taking input", Median(input), "s", "<= 0.3 s");
    // The idle figures mean something only if the app reached its menu. Otherwise its log is
    // printed and the exit status is 1.
    if (started) {
        Report("idle CPU on the still menu over 20 s", cpu * 100, "%", "<= 0.3 % of a core (sound output idle)");
        Report("idle CPU of a bare SDL window over 20 s", bareCpu * 100, "%", "reference");
        // Threads that used no measurable CPU time in the interval are left out.
        for (const auto& [name, share] : threads)
            if (share > 0) Report(("  of which thread \"" + name + "\"").c_str(), share * 100, "%", "");
        Report("peak memory of the app", appPeak, "MiB", "reference");
        Report("peak memory of a bare window (software renderer)", barePeak, "MiB", "reference");
        Report("peak memory of a bare window (SDL's default)", bareDefaultPeak, "MiB", "reference");
        Report("app's peak memory beyond the bare window", appPeak - barePeak, "MiB",
               "<= 80 MB with every sample loaded");
        std::printf("exit status after SIGTERM (quit notice, save): %d\n", idleExit);
    } else {
        std::printf("keyvora did not start:\n%s\n", idle.log().c_str());
        return 1;
    }
    return 0;
}
