// The headless host: the app's runtime on a virtual clock, driven by element paths and points,
// with sinks that record what the app played, reported, shared and opened.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/Element.h"
#include "host/runtime/PointerEvent.h"
#include "host/AnswerHistory.h"
#include "host/PreferenceStore.h"
#include "host/runtime/RedrawPolicy.h"
#include "host/ResourceLoader.h"
#include "host/ShareSheet.h"
#include "host/headless/HeadlessScreenCapture.h"
#include "host/headless/NoGyroscope.h"
#include "host/headless/RecordingAnalytics.h"
#include "host/headless/RecordingShareSheet.h"
#include "host/headless/RecordingSoundOutput.h"
#include "host/headless/RecordingUriOpener.h"

namespace kv {

class Runtime;

//   HeadlessHost host({.buildScene = BuildScene, .assetsRoot = assets});
//   host.Start();                          // scene built, started, first frame run
//   host.Press("MenuPanel/AccuracyButton");
//   host.RunSeconds(1.5);
//   EXPECT_EQ(host.Sounds().back(), "neutralSound");
class HeadlessHost {
public:
    struct Options {
        // Fills the runtime's root with the scene.
        std::function<void(Runtime&)> buildScene;
        // Folder of the built assets; the resource loader lists its clips.
        std::filesystem::path assetsRoot;
        // A loader of the caller's own (one whose samples arrive late), alive while the host runs;
        // unset, the host lists the clips of assetsRoot.
        ResourceLoader* resources = nullptr;
        // The player's data folder: preferences live in its "preferences.json". Unset keeps them in memory.
        std::optional<std::filesystem::path> dataDir;
        double frameTime = 1.0 / 60.0;
        // Runs frames the way the window does (its redraw policy): only when input arrives or
        // something animates or is due, with the clock moving on between them. Unset, every
        // frame runs, frameTime apart.
        bool idle = false;
        // Seeds the random source, so that a run is the same every time.
        uint64_t seed = 0;
        // Draws the current frame off-screen for screen captures; unset captures a blank canvas.
        HeadlessScreenCapture::Renderer renderer;
    };

    enum class AppNotice { Pause, Resume, FocusLost, FocusGained, Quit };
    // "pause", "resume", "focus-lost", "focus-gained", "quit".
    static std::optional<AppNotice> NoticeFromName(std::string_view name);

    // A press, tap or type that cannot be done, with the reason.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit HeadlessHost(Options options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Installs the platform services, builds and starts the scene, and runs the first frame.
    void Start();
    bool started() const { return started_; }

    Runtime& runtime() { return *runtime_; }
    Element& Root();

    // The clock of the last frame run (0 for the first), or on an idle host the clock now; the
    // frames run so far; the frame length.
    double time() const;
    long frameCount() const { return frames_; }
    double frameTime() const { return options_.frameTime; }
    bool idle() const { return options_.idle; }

    // Runs `count` frames; an idle host lets that many frame lengths pass, running the frames due.
    void Frames(long count = 1);
    // Runs frames until the clock has moved on by `seconds` (rounded up to whole frames); an idle
    // host moves its clock on by `seconds`, running only the frames due on the way.
    void RunSeconds(double seconds);

    // Why the element at the path cannot be pressed now, or empty when it can: missing; hidden
    // (switched off, or its panel faded out to alpha 0); not interactable (a control switched
    // off, or a panel that is not interactable or lets touches through).
    std::string PressProblem(std::string_view path) const;
    // Runs frames, at most a few seconds' worth, until touches and keys reach the controls again
    // (input rests for a moment after each change of screen). Press, slides and keys wait so, as a
    // player waits for the next screen; Tap and Click do not.
    void WaitForInput();
    // Touches the centre of the element as a finger would: down in one frame, up in the next. What
    // lies on top of it (a panel that blocks input) takes the touch instead. Returns the problem
    // and delivers nothing when the element cannot be pressed.
    std::string TryPress(std::string_view path);
    // TryPress that throws Error on a problem.
    void Press(std::string_view path);
    // Whether a touch at the element's centre reaches the element itself or something inside it.
    bool Reaches(std::string_view path) const;

    // Drags the slider at the path as a finger would: down on its handle, moves over several
    // frames to where `value` lies along it, up there. Returns the problem and delivers nothing
    // when the element cannot be pressed, is not a slider, or the value lies outside its range.
    std::string TrySlide(std::string_view path, float value);

    // A finger touching a point of the canvas: down in one frame, up in the next.
    void Tap(float x, float y);
    // The finger goes down at a point and stays there until FingerUp, which lifts it at a point
    // (moving it there first). Neither waits for the rest of input. Each returns the problem when
    // the finger is already down, or not down.
    std::string TryFingerDown(Point point);
    std::string TryFingerUp(Point point);
    // Touches the centre of the element at the path and holds the finger there for `seconds`
    // (0: down and up within one frame), without waiting for the rest of input. Returns the
    // problem, delivering nothing, when the element cannot be pressed or the finger is down.
    std::string TryHold(std::string_view path, double seconds);
    // The primary mouse button pressed and released at a point, over two frames.
    void Click(float x, float y);
    // A key pressed in one frame and released in the next, as a keyboard would; Enter also ends
    // the edit of a field being edited.
    void PressKey(Key key);

    // Types into the input field being edited and ends its edit, in one frame. Returns the problem
    // when no field is being edited.
    std::string TryType(std::string_view text);
    void Type(std::string_view text);

    // Delivers an app notice between frames.
    void Notice(AppNotice notice);

    // The element tree, one element a line starting with its path.
    std::string Dump() const;

    template <class T = Element>
    T* Find(std::string_view path) const {
        return dynamic_cast<T*>(FindElement(path));
    }
    // Find that throws Error when there is no element of that type at the path.
    template <class T = Element>
    T& Get(std::string_view path) const {
        if (T* found = Find<T>(path)) return *found;
        throw Error("no element of the asked type at '" + std::string(path) + "'");
    }

    // Paths of the clips played so far, in order ("Audio/Notes/Piano/C4", "correctSound", ...).
    std::vector<std::string> Sounds() const;
    const RecordingSoundOutput& sound() const { return sound_; }
    const RecordingAnalytics& analytics() const { return analytics_; }
    const std::vector<ShareRequest>& Shares() const { return share_.requests(); }
    const std::vector<std::string>& OpenedUris() const { return uri_.opened(); }
    HeadlessScreenCapture& capture() { return capture_; }
    PreferenceStore& prefs() { return *prefs_; }
    AnswerHistory& history() { return *history_; }
    // The private cache folder below the system's temporary folder; made (mode 0700) only when
    // a picture is first written, removed with the host.
    const std::filesystem::path& temporaryCachePath() const { return cacheDir_; }

    // Removes the cache folders of headless hosts whose process is gone (killed before it could
    // remove its own).
    static void RemoveStaleCacheFolders();

private:
    Element* FindElement(std::string_view path) const;
    void TouchAt(Point point, bool mouse);
    // Queues input as happening now; on an idle host it also asks for a frame at once.
    void Queue(const PointerEvent& event);
    void Queue(const KeyEvent& event);
    // When input queued now happens: the idle host's clock; on the other, the next frame's.
    std::optional<double> EventTime() const;
    void Queue(const TextEvent& event);
    void InputQueued();
    // Whether a press made now reaches the controls: the gate is open and input does not rest.
    bool InputWouldReach() const;
    // The idle host: runs the frames due until the clock reaches `until`, then sets it there.
    void IdleUntil(double until);
    void IdleFrame();
    RedrawPolicy::Activity Activity() const;
    void RequireStarted() const;
    bool MakeCacheFolder();

    Options options_;
    std::filesystem::path cacheDir_;
    bool cacheMade_ = false;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<AnswerHistory> history_;
    std::unique_ptr<ResourceLoader> resources_;
    RecordingSoundOutput sound_;
    RecordingAnalytics analytics_;
    RecordingShareSheet share_;
    RecordingUriOpener uri_;
    NoGyroscope gyroscope_;
    HeadlessScreenCapture capture_;
    // Last, so that the scene goes before the services it uses.
    std::unique_ptr<Runtime> runtime_;
    RedrawPolicy redraw_;
    double now_ = 0;  // the idle host's clock
    bool paused_ = false;
    std::optional<Point> finger_;  // where the finger of FingerDown rests
    long frames_ = 0;
    bool started_ = false;
};

}  // namespace kv
