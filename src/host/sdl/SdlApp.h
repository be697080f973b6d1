// Entry points of the SDL platform for main(): the windowed app, and off-screen rendering of a scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "host/RendererKind.h"
#include "host/ScreenCapture.h"

namespace kv {

class Element;
class Runtime;

struct SdlAppOptions {
    // Where "preferences.json" and "analytics.jsonl" live; empty for the platform's own folder
    // (or $KEYVORA_DATA_DIR when set).
    std::filesystem::path dataDir;
    uint64_t seed = 0;
    bool hasSeed = false;
    // The renderer kind to draw with; unset lets the window choose (SdlWindow::ChooseRenderer).
    std::optional<RendererKind> renderer;
    // Prints the start-up milestones, with time stamps, and the renderer's name on stderr.
    bool startupTrace = false;
    // Prints on stderr, for the latency benchmarks: each press's SDL event time, the clock of the
    // frame that takes it, each clip played with its frame's clock, and when the clip's first
    // non-silent sample reaches the audio device (LatencyTrace).
    bool latencyTrace = false;
    // When set, the UI trace (UiTrace) is written to this file as the app runs, for tests that
    // drive the window with real clicks.
    std::filesystem::path uiTrace;
    // Closes the window this many frames after the splash, as the window's close button would
    // (for tests and benchmarks); 0 keeps it open.
    int closeAfterFrames = 0;
    // With closeAfterFrames: the window's picture is saved here as a PNG just before the close.
    std::filesystem::path closeScreenshot;
};

// The window's default size: the 400 x 800 point canvas at 1.125 pixels per point. An off-screen
// screenshot uses it too.
inline constexpr int kDefaultWindowWidth = 450;
inline constexpr int kDefaultWindowHeight = 900;

// Fills the runtime's root with the app's scene (the app's BuildScene).
using SceneBuilder = std::function<void(Runtime&)>;

// Runs the app in its window until it is closed; returns the process exit code.
int RunWindowedApp(const SdlAppOptions& options, const SceneBuilder& buildScene);

// Draws the element tree with the app's renderer on a software surface of width x height pixels
// (no display needed) and returns the 24-bit RGB picture. Pictures and fonts come from
// `assetsRoot`; an empty one means the installed platform's assets root, else the built assets.
Picture RenderScenePicture(const Element& root, int width, int height, const std::filesystem::path& assetsRoot = {});
// The same, written as an 8-bit RGB PNG. False (with a message on stderr) when it fails.
bool RenderSceneToPng(Runtime& runtime, const std::filesystem::path& file, int width = kDefaultWindowWidth,
                      int height = kDefaultWindowHeight);

}  // namespace kv
