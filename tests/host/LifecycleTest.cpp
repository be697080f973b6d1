// Component lifecycle: Awake in creation order, enable and disable, Start before the first frame,
// Update while active, app notices to everyone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "host/runtime/Component.h"
#include "host/runtime/SoleInstance.h"

namespace {

using Log = std::vector<std::string>;

// Writes each notice to a shared log as "name:notice", so one comparison checks both which notices
// came and their order across components. The log is not owned and must outlive the probe, since
// OnDisable may still write to it during teardown.
class Probe : public kv::Component {
public:
    Probe(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnApplicationQuit() override { Note("quit"); }
    void OnApplicationFocus(bool has) override { Note(has ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }

private:
    void Note(const std::string& what) { log_->push_back(name_ + ":" + what); }
    Log* log_;
    std::string name_;
};

// The log is a base of its own so that it outlives the fixture's runtime, whose teardown still
// reaches the probes.
struct LogHolder {
    Log log;
};

// Bases are built in the order listed and destroyed in reverse, so LogHolder has to stay first.
class LifecycleTest : public LogHolder, public RuntimeFixture {
protected:
    Probe& Add(kv::Element& on, const std::string& name) { return on.AddComponent<Probe>(&log, name); }
};

TEST_F(LifecycleTest, SceneStartAwakesAllThenEnablesThenStartsBeforeTheFirstUpdate) {
    auto& panel = root.AddChild("Panel");
    Add(panel, "a");
    Add(root, "b");
    Add(panel, "c").SetEnabled(false);
    EXPECT_TRUE(log.empty());
    runtime.StartScene();
    // The order is that of creation, not of the tree: b on the root comes between two probes of
    // the panel. The disabled c is awoken all the same, but gets no enable, start or update.
    EXPECT_EQ(log, (Log{"a:awake", "b:awake", "c:awake", "a:enable", "b:enable"}));
    log.clear();
    Frames(2);
    EXPECT_EQ(log, (Log{"a:start", "b:start", "a:update", "b:update", "a:update", "b:update"}));
}

TEST_F(LifecycleTest, EnablingAndDisablingDuringTheRun) {
    auto& a = Add(root, "a");
    auto& b = Add(root, "b");
    b.SetEnabled(false);
    runtime.StartScene();
    Frames();
    log.clear();
    b.SetEnabled(true);
    a.SetEnabled(false);
    a.SetEnabled(false);  // no second notice
    // Both notices arrive during the SetEnabled calls, before another frame runs.
    EXPECT_EQ(log, (Log{"b:enable", "a:disable"}));
    log.clear();
    Frames();
    // Start is put off until the first frame in which a component is enabled, so b gets it now
    // although the scene has long been running.
    EXPECT_EQ(log, (Log{"b:start", "b:update"}));
}

TEST_F(LifecycleTest, HidingTheElementDoesNotStopItsComponent) {
    auto& panel = root.AddChild("Panel");
    Add(panel, "a");
    // An element's active flag governs whether it can be hit, while updates depend on the
    // component's own enabled flag.
    panel.SetActive(false);
    Frames();
    EXPECT_EQ(log.back(), "a:update");
}

TEST_F(LifecycleTest, ComponentAddedToARunningSceneIsAwokenAtOnce) {
    runtime.StartScene();
    Frames();
    Add(root, "late");
    // Awake and OnEnable run within AddComponent itself, while Start still waits for the next
    // frame.
    EXPECT_EQ(log, (Log{"late:awake", "late:enable"}));
    Frames();
    EXPECT_EQ(log, (Log{"late:awake", "late:enable", "late:start", "late:update"}));
}

TEST_F(LifecycleTest, AppNoticesReachEveryComponentActiveOrNot) {
    Add(root, "a");
    Add(root, "b").SetEnabled(false);
    runtime.StartScene();
    log.clear();
    runtime.NotifyPause(true);
    runtime.NotifyFocus(false);
    runtime.NotifyQuit();
    // Each notice goes to all components, in creation order, before the next one is sent.
    EXPECT_EQ(log, (Log{"a:pause", "b:pause", "a:blur", "b:blur", "a:quit", "b:quit"}));
}

TEST_F(LifecycleTest, ActiveComponentsBecomeInactiveWhenTheSceneGoesAway) {
    {
        // A runtime of its own can be destroyed within the test, so the log can be checked
        // afterwards. Only a is told, as b was already disabled, and going away sends no quit
        // notice.
        kv::Runtime scene;
        scene.Root().AddComponent<Probe>(&log, "a");
        scene.Root().AddComponent<Probe>(&log, "b").SetEnabled(false);
        scene.StartScene();
        log.clear();
    }
    EXPECT_EQ(log, (Log{"a:disable"}));
}

TEST_F(LifecycleTest, ClockCountsFramesAndReportsTheLastFrameTime) {
    Frames(3);
    EXPECT_EQ(runtime.frameCount(), 3);
    EXPECT_FLOAT_EQ(runtime.deltaTime(), kStep);
    // The first frame is at time 0, so the third is at two steps, not three.
    EXPECT_NEAR(runtime.time(), 2 * kStep, 1e-6);
}

// This uses no fixture, since the fixture's own runtime would still be alive at the end and
// HasCurrent would be true.
TEST(RuntimeCurrentTest, NewestLiveRuntimeIsCurrentWhateverOrderTheyGoIn) {
    auto first = std::make_unique<kv::Runtime>();
    auto second = std::make_unique<kv::Runtime>();
    EXPECT_EQ(&kv::Runtime::Current(), second.get());
    first.reset();
    EXPECT_EQ(&kv::Runtime::Current(), second.get());
    second.reset();
    EXPECT_FALSE(kv::Runtime::HasCurrent());
}

}  // namespace

namespace {

// Passing itself as the template argument gives the class an instance pointer of its own. Wake
// makes the claim a separate step, so an object can exist without having claimed anything.
class Sole : public kv::SoleInstance<Sole> {
public:
    void Wake() { Claim(this); }
};

// The instance is the one that woke last; one that goes away forgets only itself.
TEST(SoleInstanceTest, AnOlderInstanceGoingAwayLeavesTheNewerOne) {
    auto first = std::make_unique<Sole>();
    first->Wake();
    EXPECT_EQ(Sole::instance, first.get());
    auto second = std::make_unique<Sole>();
    second->Wake();
    // The older object must clear the pointer only if it still points to itself, or the newer one
    // would be forgotten here.
    first.reset();
    EXPECT_EQ(Sole::instance, second.get());
    auto never = std::make_unique<Sole>();
    never.reset();
    EXPECT_EQ(Sole::instance, second.get()) << "one that never woke claims nothing";
    second.reset();
    EXPECT_EQ(Sole::instance, nullptr);
}

}  // namespace
