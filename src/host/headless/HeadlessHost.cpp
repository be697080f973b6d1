// The headless host: virtual clock, input by path and point, recording platform services.
#include "host/headless/HeadlessHost.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>

#include "host/text/NumberFormat.h"
#include "host/storage/FilePreferenceStore.h"
#include "host/sqlite/SqliteAnswerHistory.h"
#include "host/storage/FileSystem.h"
#include "host/runtime/InputField.h"
#include "host/storage/MemoryAnswerHistory.h"
#include "host/storage/MemoryPreferenceStore.h"
#include "host/runtime/PanelGroup.h"
#include "host/text/PrintableText.h"
#include "host/Platform.h"
#include "host/runtime/Random.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/Selectable.h"
#include "host/runtime/Slider.h"
#include "host/headless/HeadlessResourceLoader.h"

namespace kv {

namespace {

// Touch fingers are numbered from 1; the host uses one finger at a time.
constexpr int kFinger = 1;
// Frames a slide's finger takes from the handle to the value's place.
constexpr int kSlideMoves = 6;
constexpr float kEdgeInset = 0.25f;       // in points
// WaitForInput stops after this many frames even when input still would not reach, and its callers
// then go on regardless.
constexpr int kMaxInputWaitFrames = 600;  // ten seconds at 60 frames a second

constexpr std::string_view kCachePrefix = "keyvora-headless-";

// "keyvora-headless-<pid>-<random>": the process that made it is named, so a stale one can be told.
std::filesystem::path CacheName() {
    // Only a name is chosen here, nothing is made on disk. temp_directory_path() throws when the
    // system has no usable temporary folder.
    return std::filesystem::temp_directory_path() /
           (std::string(kCachePrefix) + std::to_string(::getpid()) + "-" + UnguessableName());
}

// The process id in a cache folder's name, or 0 when the name is not one of ours.
pid_t OwnerOf(std::string_view name) {
    // With the prefix gone, "412-ab" parses to 412 with `end` on the dash, giving 412. A bare
    // "412" has no dash after it and gives 0, as does a number too large for a long.
    if (!name.starts_with(kCachePrefix)) return 0;
    name.remove_prefix(kCachePrefix.size());
    long pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    const bool dashFollows = end != name.data() + name.size() && *end == '-';
    // Zero and negative numbers are refused because kill() takes them to mean process groups, not
    // one process.
    if (error != std::errc() || end == name.data() || !dashFollows || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

std::string Quoted(std::string_view path) { return "'" + PrintableText(path) + "'"; }

PointerEvent FingerEvent(PointerEvent::Kind kind, Point at) {
    PointerEvent event;
    event.kind = kind;
    event.pointerId = kFinger;
    event.isMouse = false;
    event.position = at;
    return event;
}

}  // namespace

std::optional<HeadlessHost::AppNotice> HeadlessHost::NoticeFromName(std::string_view name) {
    if (name == "pause") return AppNotice::Pause;
    if (name == "resume") return AppNotice::Resume;
    if (name == "focus-lost") return AppNotice::FocusLost;
    if (name == "focus-gained") return AppNotice::FocusGained;
    if (name == "quit") return AppNotice::Quit;
    return std::nullopt;
}

// Members are set in the order they are declared, so options_ is filled before capture_ copies its
// renderer. The lambda keeps `this`, which stays valid because the host can be neither copied nor
// moved. It is called when a picture is written, not here.
HeadlessHost::HeadlessHost(Options options)
    : options_(std::move(options)),
      cacheDir_(CacheName()),
      capture_(options_.renderer, [this] { return MakeCacheFolder(); }),
      runtime_(std::make_unique<Runtime>()) {
    if (options_.dataDir) {
        prefs_ = std::make_unique<FilePreferenceStore>(*options_.dataDir);
        history_ = std::make_unique<SqliteAnswerHistory>(*options_.dataDir);
    } else {
        prefs_ = std::make_unique<MemoryPreferenceStore>();
        history_ = std::make_unique<MemoryAnswerHistory>();
    }
    // Made even when the caller brings a loader in options_.resources; Start chooses between the
    // two.
    resources_ = std::make_unique<HeadlessResourceLoader>(options_.assetsRoot);
}

HeadlessHost::~HeadlessHost() {
    // The runtime goes first, while the services its scene may use are still installed and
    // redraw_, which the draw hook refers to, still exists. Left to member order, redraw_ would go
    // before it.
    runtime_.reset();
    // The installed services come from members that are destroyed after this body, so Platform has
    // to let go of them now.
    Platform::Install({});
    std::error_code ignored;
    // Only a folder this host made is removed. The error code overload keeps a file system failure
    // from throwing out of the destructor.
    if (cacheMade_) std::filesystem::remove_all(cacheDir_, ignored);
}

// Runs before each PNG write, through the callback given to capture_. A success is remembered, so
// later writes return at once; after a failure the next write tries again.
bool HeadlessHost::MakeCacheFolder() {
    if (cacheMade_) return true;
    RemoveStaleCacheFolders();
    // Fails on anything that stands at the name already, a link included.
    cacheMade_ = ::mkdir(cacheDir_.c_str(), 0700) == 0;
    return cacheMade_;
}

void HeadlessHost::RemoveStaleCacheFolders() {
    std::error_code error;
    const auto temporary = std::filesystem::temp_directory_path(error);
    // increment(error) stands in for ++ so that a folder that cannot be read ends the loop instead
    // of throwing.
    for (std::filesystem::directory_iterator it(temporary, error), end; !error && it != end; it.increment(error)) {
        const pid_t owner = OwnerOf(it->path().filename().string());
        struct stat info{};
        // lstat looks at the entry itself, so a link to a folder shows as a link and fails the
        // directory test below.
        if (owner == 0 || ::lstat(it->path().c_str(), &info) != 0) continue;
        // Only our own folders (not links), and only of processes that are gone.
        if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. Success means it
        // runs, and EPERM means it runs under another user; only ESRCH proves it gone. A process
        // id in use again therefore keeps an old folder.
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        // A separate code, because the loop ends when `error` is set, and one folder that cannot
        // be removed must not stop the rest.
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

void HeadlessHost::Start() {
    // A second call does nothing: the scene is not built again and the random source is not seeded
    // again.
    if (started_) return;
    // Comes before the scene is built and started, so that code run by either step finds the
    // services in place.
    Platform::Install(PlatformServices::Of({
        .prefs = *prefs_,
        .history = *history_,
        .resources = options_.resources ? *options_.resources : *resources_,
        .sound = sound_,
        .gyroscope = gyroscope_,
        .capture = capture_,
        .share = share_,
        .uri = uri_,
        .analytics = analytics_,
        .assetsRoot = options_.assetsRoot,
        .temporaryCachePath = cacheDir_,
        .splashFinished = [] { return true; },  // no splash without a window
    }));
    // Seeding before buildScene makes random draws during the build follow the seed too.
    Random::Seed(options_.seed);

    if (options_.buildScene) options_.buildScene(*runtime_);
    // Nothing is drawn here; an idle host counts each frame's scene as drawn, as the window would.
    if (options_.idle) runtime_->SetDrawHook([this](const Element&) { redraw_.Drawn(runtime_->sceneRevision()); });
    runtime_->StartScene();
    // Set before the first frame, because Frames throws on a host that has not started.
    started_ = true;
    if (options_.idle)
        IdleUntil(0);
    else
        Frames(1);
}

Element& HeadlessHost::Root() { return runtime_->Root(); }

double HeadlessHost::time() const {
    if (options_.idle) return now_;
    // frames_ already counts the frame last run, which began one frame length earlier: after 91
    // frames at 1/60 s the clock reads 90/60 = 1.5 s.
    return frames_ > 0 ? static_cast<double>(frames_ - 1) * options_.frameTime : 0.0;
}

void HeadlessHost::Frames(long count) {
    RequireStarted();
    // Even with a count of 0 the idle host runs a frame that is already due, as IdleUntil looks
    // for one before it looks at the clock.
    if (options_.idle) {
        IdleUntil(now_ + static_cast<double>(count) * options_.frameTime);
        return;
    }
    for (long i = 0; i < count; ++i) {
        // The time is worked out from the frame count rather than summed, so rounding errors do
        // not pile up over a long run. The first frame gets time 0.
        runtime_->Frame(static_cast<double>(frames_) * options_.frameTime, static_cast<float>(options_.frameTime));
        ++frames_;
    }
}

void HeadlessHost::RunSeconds(double seconds) {
    // TryHold relies on this: a hold of 0 seconds runs no frame between down and up.
    if (seconds <= 0) return;
    if (options_.idle) {
        RequireStarted();
        IdleUntil(now_ + seconds);
        return;
    }
    // The small allowance keeps 1.5 s at 1/60 s from becoming 91 frames through rounding.
    Frames(static_cast<long>(std::ceil(seconds / options_.frameTime - 1e-6)));
}

// Asked anew for each decision of the redraw policy, since a frame can start or finish routines
// and change the scene.
RedrawPolicy::Activity HeadlessHost::Activity() const {
    RedrawPolicy::Activity activity;
    activity.paused = paused_;
    activity.animating = runtime_->HasPendingRoutines();
    activity.sceneRevision = runtime_->sceneRevision();
    return activity;
}

// Alternates between running what is due at the current clock and jumping to the next wake time.
// From 2.0 to 3.0 with a wake at 2.4, the clock jumps to 2.4, the due frames run there, and with
// no further wake it ends at 3.0.
void HeadlessHost::IdleUntil(double until) {
    for (;;) {
        redraw_.FinishSplashIfDue(now_);
        if (redraw_.FrameDue(now_, Activity())) {
            IdleFrame();
            continue;
        }
        const auto wake = redraw_.WakeTime(Activity());
        // A wake time exactly at `until` is still served; only later ones are left for the next
        // call.
        if (!wake || *wake > until) break;
        // A wake time already past must not turn the clock back.
        now_ = std::max(now_, *wake);
    }
    now_ = std::max(now_, until);
}

// Runs one frame at the present clock without moving it; only IdleUntil does that. The step comes
// from the redraw policy, not from options_.frameTime, and EndFrame gets the activity as it stands
// after the frame.
void HeadlessHost::IdleFrame() {
    const double step = redraw_.BeginFrame(now_);
    runtime_->Frame(now_, static_cast<float>(step));
    redraw_.EndFrame(now_, Activity());
    ++frames_;
}

Element* HeadlessHost::FindElement(std::string_view path) const {
    // An empty path finds nothing, not the root.
    return path.empty() ? nullptr : runtime_->Root().Find(path);
}

// The checks run from missing to hidden to not interactable, and the first that fails gives the
// answer. An element covered by another passes here; Reaches tells whether a touch would get
// through.
std::string HeadlessHost::PressProblem(std::string_view path) const {
    const Element* element = FindElement(path);
    if (!element) return "no element at " + Quoted(path);
    // Screens are hidden by fading their panel out as well as by switching elements off.
    if (!IsShown(*element)) return Quoted(path) + " is hidden";
    // An element that is not a Selectable skips this check, so plain elements can be pressed too.
    const auto* control = dynamic_cast<const Selectable*>(element);
    if (control && !control->IsInteractable()) return Quoted(path) + " is not interactable";
    if (!GroupsBlockRaycasts(*element)) return Quoted(path) + " is not interactable (its panel lets touches through)";
    return {};
}

bool HeadlessHost::InputWouldReach() const {
    // Input queued now is delivered by the next frame, at the idle host's clock or a frame on.
    const double at = options_.idle ? now_ : static_cast<double>(frames_) * options_.frameTime;
    return runtime_->input().InputGateOpen() && at >= runtime_->input().RestEndsAt();
}

void HeadlessHost::WaitForInput() {
    RequireStarted();
    // The test comes before each frame, so no frame runs when input already gets through.
    for (int i = 0; i < kMaxInputWaitFrames && !InputWouldReach(); ++i) Frames(1);
}

std::string HeadlessHost::TryPress(std::string_view path) {
    WaitForInput();
    // Judged after the wait, because the frames run there may have changed the screen. An empty
    // answer also means the element exists, so the lookup in the next line cannot give null.
    std::string problem = PressProblem(path);
    if (problem.empty()) TouchAt(FindElement(path)->WorldRect().Center(), false);
    return problem;
}

void HeadlessHost::Press(std::string_view path) {
    if (std::string problem = TryPress(path); !problem.empty()) throw Error("press: " + problem);
}

bool HeadlessHost::Reaches(std::string_view path) const {
    const Element* element = FindElement(path);
    if (!element) return false;
    // The hit is often a part inside the element, such as a label on a button, so the search
    // climbs from it through the parents. A touch that hits nothing gives false.
    for (const Element* hit = runtime_->HitTest(element->WorldRect().Center()); hit; hit = hit->parent())
        if (hit == element) return true;
    return false;
}

std::string HeadlessHost::TrySlide(std::string_view path, float value) {
    WaitForInput();
    if (std::string problem = PressProblem(path); !problem.empty()) return problem;
    const auto* slider = Find<Slider>(path);
    if (!slider) return Quoted(path) + " is not a slider";
    // A slider may run backwards, with minValue above maxValue, so the bounds are sorted for the
    // check.
    const float low = std::min(slider->minValue(), slider->maxValue());
    const float high = std::max(slider->minValue(), slider->maxValue());
    // Written as a negated test so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(value >= low && value <= high))
        return NumberFormat::Shortest(value) + " lies outside the range of " + Quoted(path) + " (" +
               NumberFormat::Shortest(low) + " to " + NumberFormat::Shortest(high) + ")";
    const Rect rect = slider->WorldRect();
    // Kept signed for sliders that run backwards: from 10 to 0, the value 8 gives (8 - 10) / -10 =
    // 0.2 of the width. An empty range would divide by zero, so it takes share 0.
    const float range = slider->maxValue() - slider->minValue();
    const float share = range != 0 ? (value - slider->minValue()) / range : 0;
    // The finger lands on the handle, kept just inside the slider so that a handle at the right
    // end (whose edge belongs to the next element) is still hit; the moves may go anywhere.
    const float handle = std::min(rect.x + rect.width * slider->NormalizedValue(), rect.x + rect.width - kEdgeInset);
    const Point from{handle, rect.y + rect.height / 2};
    const Point to{rect.x + rect.width * share, from.y};

    PointerEvent event;
    event.pointerId = kFinger;
    event.position = from;
    event.kind = PointerEvent::Kind::Down;
    Queue(event);
    Frames(1);
    event.kind = PointerEvent::Kind::Move;
    // Each move gets a frame of its own, and the last, with t = 1, reaches `to`. From 299.75 to
    // 140 each step is -26.625. With down and up, a slide asks for eight frames.
    for (int i = 1; i <= kSlideMoves; ++i) {
        const float t = static_cast<float>(i) / kSlideMoves;
        event.position = {from.x + (to.x - from.x) * t, from.y};
        Queue(event);
        Frames(1);
    }
    event.kind = PointerEvent::Kind::Up;
    Queue(event);
    Frames(1);
    return {};
}

void HeadlessHost::Tap(float x, float y) {
    RequireStarted();
    TouchAt({x, y}, false);
}

void HeadlessHost::Click(float x, float y) {
    RequireStarted();
    TouchAt({x, y}, true);
}

// Checks nothing about what lies at the point. The mouse is pointer 0 and the finger is kFinger,
// and both events of a touch must carry the same id.
void HeadlessHost::TouchAt(Point point, bool mouse) {
    PointerEvent event;
    event.pointerId = mouse ? 0 : kFinger;
    event.isMouse = mouse;
    event.position = point;
    event.kind = PointerEvent::Kind::Down;
    Queue(event);
    Frames(1);
    event.kind = PointerEvent::Kind::Up;
    Queue(event);
    Frames(1);
}

std::string HeadlessHost::TryFingerDown(Point point) {
    RequireStarted();
    if (finger_) return "the finger is down already";
    // Remembered across calls, so frames run before TryFingerUp see the finger held down.
    finger_ = point;
    Queue(FingerEvent(PointerEvent::Kind::Down, point));
    Frames(1);
    return {};
}

std::string HeadlessHost::TryFingerUp(Point point) {
    RequireStarted();
    if (!finger_) return "the finger is not down";
    // The move is queued ahead of the release and taken in the same frame, so the finger is at its
    // new place before it lifts.
    if (finger_->x != point.x || finger_->y != point.y) Queue(FingerEvent(PointerEvent::Kind::Move, point));
    finger_.reset();
    Queue(FingerEvent(PointerEvent::Kind::Up, point));
    Frames(1);
    return {};
}

std::string HeadlessHost::TryHold(std::string_view path, double seconds) {
    RequireStarted();
    if (std::string problem = PressProblem(path); !problem.empty()) return problem;
    if (finger_) return "the finger is down already";
    // Taken once, before any frame runs: the finger lifts where it went down even if the element
    // moves or vanishes meanwhile.
    const Point centre = FindElement(path)->WorldRect().Center();
    Queue(FingerEvent(PointerEvent::Kind::Down, centre));
    // finger_ stays unset during the hold, since the finger is up again before this returns.
    // Holding 0.5 s at 1/60 s takes 30 frames, and one more for the release.
    RunSeconds(seconds);
    Queue(FingerEvent(PointerEvent::Kind::Up, centre));
    Frames(1);
    return {};
}

void HeadlessHost::PressKey(Key key) {
    WaitForInput();
    Queue(KeyEvent{KeyEvent::Kind::Down, key});
    // Focus is looked up after the wait, whose frames may have changed it. The text event goes
    // into the same frame as the key press.
    if (key == Key::Enter && runtime_->FocusedInputField()) Queue(TextEvent{TextEvent::Kind::Enter, {}});
    Frames(1);
    Queue(KeyEvent{KeyEvent::Kind::Up, key});
    Frames(1);
}

std::string HeadlessHost::TryType(std::string_view text) {
    RequireStarted();
    if (!runtime_->FocusedInputField()) return "no input field is being edited";
    // Empty text queues no text event, but the Enter below still ends the edit.
    if (!text.empty()) Queue(TextEvent{TextEvent::Kind::Text, std::string(text)});
    Queue(TextEvent{TextEvent::Kind::Enter, {}});
    Frames(1);
    return {};
}

void HeadlessHost::Queue(const PointerEvent& event) {
    runtime_->QueuePointer(event, EventTime());
    InputQueued();
}

void HeadlessHost::Queue(const KeyEvent& event) {
    runtime_->QueueKey(event, EventTime());
    InputQueued();
}

std::optional<double> HeadlessHost::EventTime() const {
    // Without a time, the runtime counts the event as part of its next frame.
    if (options_.idle) return now_;
    return std::nullopt;
}

void HeadlessHost::Queue(const TextEvent& event) {
    runtime_->QueueText(event);
    InputQueued();
}

// The idle host runs the frame that takes the input at once, as the window does.
void HeadlessHost::InputQueued() {
    if (options_.idle) redraw_.InputQueued();
}

void HeadlessHost::Type(std::string_view text) {
    if (std::string problem = TryType(text); !problem.empty()) throw Error("type: " + problem);
}

// Runs no frame itself. paused_ matters only to the idle host's redraw policy; otherwise Frames
// goes on running while paused.
void HeadlessHost::Notice(AppNotice notice) {
    RequireStarted();
    switch (notice) {
        case AppNotice::Pause:
            paused_ = true;
            runtime_->NotifyPause(true);
            break;
        case AppNotice::Resume:
            paused_ = false;
            redraw_.ContentsLost();
            runtime_->NotifyPause(false);
            break;
        case AppNotice::FocusLost:
            runtime_->NotifyFocus(false);
            break;
        case AppNotice::FocusGained:
            runtime_->NotifyFocus(true);
            break;
        case AppNotice::Quit:
            runtime_->NotifyQuit();
            break;
    }
}

std::string HeadlessHost::Dump() const {
    std::ostringstream out;
    runtime_->Root().Dump(out);
    return out.str();
}

std::vector<std::string> HeadlessHost::Sounds() const {
    // A fresh list on each call; clips played later do not show up in one already returned.
    std::vector<std::string> paths;
    for (const auto& entry : sound_.played()) paths.push_back(entry.path);
    return paths;
}

void HeadlessHost::RequireStarted() const {
    // Using the host before Start is a mistake in the calling code, so it throws even from the Try
    // methods, which report other problems as text.
    if (!started_) throw Error("the headless host has not been started");
}

}  // namespace kv
