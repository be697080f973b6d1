// Tests of the headless host: its clock, presses by path, taps, typing, notices and recording sinks.
#include "host/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "host/runtime/Button.h"
#include "host/runtime/Clock.h"
#include "host/runtime/Component.h"
#include "host/runtime/InputField.h"
#include "host/runtime/PanelGroup.h"
#include "host/Platform.h"
#include "host/runtime/Random.h"
#include "host/runtime/Runtime.h"

namespace {

using kv::HeadlessHost;

// Records the clock of every frame and the app notices it hears.
class Probe : public kv::Component {
public:
    // One clock reading per Update; the first is 0.0, from the frame that starting the host runs.
    std::vector<double> frameTimes;
    std::vector<std::string> notices;

    void Update() override { frameTimes.push_back(kv::Clock::time()); }
    void OnApplicationQuit() override { notices.push_back("quit"); }
    // These strings match the names that NoticeFromName accepts, so the notice test can compare
    // what it sent with what arrived.
    void OnApplicationFocus(bool has) override { notices.push_back(has ? "focus-gained" : "focus-lost"); }
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
};

// A panel with a button and an input field, and an overlay panel that covers the button.
class HeadlessHostTest : public ::testing::Test {
protected:
    HeadlessHostTest() : host_(Options()) {
        // Start has to come first: it builds the scene, and until then there is no button to
        // attach the listener to.
        host_.Start();
        button().onClick.AddListener([this] { ++clicks_; });
    }

    // Static, so that a test can also build further hosts with the same scene, as the refused
    // presses do for each case.
    static HeadlessHost::Options Options() {
        HeadlessHost::Options options;
        options.buildScene = [](kv::Runtime& runtime) {
            auto& menu = runtime.Root().AddChild<kv::PanelGroup>("Menu");
            auto& button = menu.AddChild<kv::Button>("Go");
            button.SetLayout(kv::RectLayout::Absolute(100, 100, 200, 60));
            auto& field = menu.AddChild<kv::InputField>("Name");
            field.SetLayout(kv::RectLayout::Absolute(100, 300, 200, 60));
            auto& overlay = runtime.Root().AddChild<kv::PanelGroup>("Overlay");
            // Covers y 0 to 200 across the canvas, and so the whole button (y 100 to 160), but not
            // the input field at y 300. It is added after the menu and so lies above it.
            overlay.SetLayout(kv::RectLayout::Absolute(0, 0, 400, 200));
            // Hidden at first, so that presses reach the button unless a test shows the overlay.
            overlay.SetActive(false);
            menu.AddComponent<Probe>();
        };
        return options;
    }

    kv::Button& button() { return host_.Get<kv::Button>("Menu/Go"); }
    // Relies on the scene having put a Probe on "Menu"; the result of GetComponent is dereferenced
    // unchecked.
    Probe& probe() { return *host_.Get("Menu").GetComponent<Probe>(); }
    HeadlessHost host_;
    int clicks_ = 0;
};

// The first frame runs at time 0, so after n frames the clock stands at (n - 1) / 60. Here 1 + 2
// frames, then 1.5 * 60 = 90 more, make 93 frames and a time of 92 / 60.
TEST_F(HeadlessHostTest, ClockAdvancesByTheFixedFrameTime) {
    EXPECT_EQ(host_.frameCount(), 1);
    host_.Frames(2);
    EXPECT_EQ(probe().frameTimes, (std::vector<double>{0.0, 1.0 / 60, 2.0 / 60}));
    host_.RunSeconds(1.5);
    EXPECT_EQ(host_.frameCount(), 93);
    EXPECT_DOUBLE_EQ(host_.time(), 92.0 / 60);
    EXPECT_DOUBLE_EQ(kv::Clock::time(), host_.time());
    host_.RunSeconds(0.001);  // part of a frame still takes a whole one
    EXPECT_EQ(host_.frameCount(), 94);
}

TEST_F(HeadlessHostTest, PressClicksTheControlAtItsCentre) {
    host_.Press("Menu/Go");
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(host_.frameCount(), 3);  // down in one frame, up in the next
}

TEST_F(HeadlessHostTest, PressRefusesWhatCannotBePressedAndDeliversNothing) {
    struct Case {
        const char* what;
        std::function<void(HeadlessHost&)> arrange;
        const char* path;
        const char* problem;
    };
    // Hidden covers three causes with one message: the element's own flag, an inactive parent and
    // a panel with alpha 0. A panel that is not interactable, or that lets touches through, makes
    // the button below it refuse the press as well.
    const Case cases[] = {
        {"missing", [](HeadlessHost&) {}, "Menu/Stop", "no element at 'Menu/Stop'"},
        {"empty path", [](HeadlessHost&) {}, "", "no element at ''"},
        {"hidden", [](HeadlessHost& h) { h.Get("Menu/Go").SetActive(false); }, "Menu/Go", "'Menu/Go' is hidden"},
        {"parent hidden", [](HeadlessHost& h) { h.Get("Menu").SetActive(false); }, "Menu/Go", "'Menu/Go' is hidden"},
        {"panel faded out", [](HeadlessHost& h) { h.Get<kv::PanelGroup>("Menu").SetAlpha(0); }, "Menu/Go",
         "'Menu/Go' is hidden"},
        {"not interactable", [](HeadlessHost& h) { h.Get<kv::Button>("Menu/Go").SetInteractable(false); }, "Menu/Go",
         "'Menu/Go' is not interactable"},
        {"panel not interactable", [](HeadlessHost& h) { h.Get<kv::PanelGroup>("Menu").SetInteractable(false); },
         "Menu/Go", "'Menu/Go' is not interactable"},
        {"panel lets touches through", [](HeadlessHost& h) { h.Get<kv::PanelGroup>("Menu").SetBlocksRaycasts(false); },
         "Menu/Go", "'Menu/Go' is not interactable (its panel lets touches through)"},
    };
    for (const Case& c : cases) {
        // A new host for each case, because `arrange` changes the scene and the frame count must
        // still be 1 at the end.
        HeadlessHost host(Options());
        host.Start();
        c.arrange(host);
        int clicked = 0;
        host.Get<kv::Button>("Menu/Go").onClick.AddListener([&] { ++clicked; });
        // TryPress returns the problem as text, while Press throws for the same problem. Neither
        // may run a frame, so a refused press leaves the clock where it was.
        EXPECT_EQ(host.TryPress(c.path), c.problem) << c.what;
        EXPECT_THROW(host.Press(c.path), HeadlessHost::Error) << c.what;
        EXPECT_EQ(host.frameCount(), 1) << c.what;
        EXPECT_EQ(clicked, 0) << c.what;
    }
}

TEST_F(HeadlessHostTest, BlockingPanelTakesThePressAndNonBlockingOneLetsItThrough) {
    auto& overlay = host_.Get<kv::PanelGroup>("Overlay");
    overlay.SetActive(true);
    EXPECT_FALSE(host_.Reaches("Menu/Go"));
    // Being covered is no reason to refuse: Press does not throw here, the touch is delivered and
    // the overlay takes it. Use Reaches to find out beforehand whether a press would get to its
    // target.
    host_.Press("Menu/Go");
    EXPECT_EQ(clicks_, 0);

    overlay.SetBlocksRaycasts(false);
    EXPECT_TRUE(host_.Reaches("Menu/Go"));
    host_.Press("Menu/Go");
    EXPECT_EQ(clicks_, 1);
}

TEST_F(HeadlessHostTest, TapAndClickReachWhatLiesUnderThePoint) {
    // The button spans x 100 to 300 and y 100 to 160, so this point and 290,150 are near opposite
    // corners, and 10,10 misses it.
    host_.Tap(110, 110);
    host_.Click(290, 150);
    host_.Tap(10, 10);  // beside the button
    EXPECT_EQ(clicks_, 2);
}

TEST_F(HeadlessHostTest, TypeFillsTheFocusedFieldAndEndsItsEdit) {
    std::vector<std::string> ended;
    auto& field = host_.Get<kv::InputField>("Menu/Name");
    field.onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    EXPECT_EQ(host_.TryType("Ada"), "no input field is being edited");

    // The press gives the field focus, without which TryType only reports a problem. Type then
    // ends the edit itself, so onEndEdit fires once with the full text and no field keeps the
    // focus.
    host_.Press("Menu/Name");
    host_.Type("Ada Lovelace");
    EXPECT_EQ(field.text(), "Ada Lovelace");
    EXPECT_EQ(ended, std::vector<std::string>{"Ada Lovelace"});
    EXPECT_EQ(host_.runtime().FocusedInputField(), nullptr);
}

TEST_F(HeadlessHostTest, NoticesReachTheComponentsByName) {
    for (const char* name : {"pause", "resume", "focus-lost", "focus-gained", "quit"})
        host_.Notice(*HeadlessHost::NoticeFromName(name));
    EXPECT_EQ(probe().notices, (std::vector<std::string>{"pause", "resume", "focus-lost", "focus-gained", "quit"}));
    EXPECT_FALSE(HeadlessHost::NoticeFromName("Pause"));
    EXPECT_FALSE(HeadlessHost::NoticeFromName(""));
}

TEST_F(HeadlessHostTest, DumpLinesStartWithPathsThatPressTakes) {
    std::istringstream dump(host_.Dump());
    std::vector<std::string> paths;
    // Cuts each line at the first ": ", which leaves the path. The hidden overlay is listed too,
    // and Find must return it like the shown elements.
    for (std::string line; std::getline(dump, line);) paths.push_back(line.substr(0, line.find(": ")));
    EXPECT_EQ(paths, (std::vector<std::string>{"Menu", "Menu/Go", "Menu/Name", "Overlay"}));
    for (const auto& path : paths) EXPECT_NE(host_.Find(path), nullptr) << path;
    // Dumping twice without a frame between must give the same text.
    EXPECT_EQ(host_.Dump(), host_.Dump());
}

// Plays, reports, shares and opens on a click, as the app's components do.
class Outreach : public kv::Component {
public:
    void Start() override {
        auto clip = std::make_shared<kv::SoundClip>();
        clip->path = "Audio/Notes/Piano/C4";
        kv::Platform::Sound().Play(clip);
        // Playing null must leave no entry: the test expects just the two named clips.
        kv::Platform::Sound().Play(nullptr);
    }
    void Act() {
        auto clip = std::make_shared<kv::SoundClip>();
        clip->path = "correctSound";
        kv::Platform::Sound().Play(clip);
        kv::Platform::Analytics().ScreenVisit("Stats");
        kv::Platform::Analytics().CustomEvent("test_results_shared", {{"test_percentage", 87.5f}});
        kv::Platform::Share().Share({"/tmp/sharedimg.png", "Subject", "Text"});
        kv::Platform::Uri().Open("market://details?id=org.keyvora.app");
    }
};

TEST(HeadlessHostSinks, RecordWhatTheAppPlayedReportedSharedAndOpened) {
    HeadlessHost::Options options;
    options.buildScene = [](kv::Runtime& runtime) {
        auto& button = runtime.Root().AddChild<kv::Button>("Share");
        button.SetLayout(kv::RectLayout::Absolute(0, 0, 100, 100));
        auto& outreach = button.AddComponent<Outreach>();
        // Holds a reference to a component that sits on this same button, so it must stay in place
        // for as long as the button can be clicked.
        button.onClick.AddListener([&outreach] { outreach.Act(); });
    };
    HeadlessHost host(std::move(options));
    host.Start();
    // Time is 0 after Start and 30 / 60 = 0.5 after these 30 frames. The press goes down at 31 /
    // 60 and up at 32 / 60 = 0.533, the time stamped on what the click does.
    host.RunSeconds(0.5);
    host.Press("Share");

    EXPECT_EQ(host.Sounds(), (std::vector<std::string>{"Audio/Notes/Piano/C4", "correctSound"}));
    std::ostringstream sounds, events;
    host.sound().Write(sounds);
    host.analytics().Write(events);
    EXPECT_EQ(sounds.str(), "0.000 Audio/Notes/Piano/C4\n0.533 correctSound\n");
    // Text is quoted, a number is not.
    EXPECT_EQ(events.str(),
              "0.533 screen_visit screen_name=\"Stats\"\n0.533 test_results_shared test_percentage=87.5\n");
    // ASSERT rather than EXPECT, because the next line indexes the first share.
    ASSERT_EQ(host.Shares().size(), 1u);
    EXPECT_EQ(host.Shares()[0].filePath, "/tmp/sharedimg.png");
    EXPECT_EQ(host.OpenedUris(), std::vector<std::string>{"market://details?id=org.keyvora.app"});
}

TEST(HeadlessHostPlatform, AnswersAsAMachineWithoutWindowOrSensors) {
    // Works without a buildScene, so a host with default options can start on an empty tree.
    HeadlessHost host({});
    host.Start();
    EXPECT_TRUE(kv::Platform::SplashFinished());
    EXPECT_FALSE(kv::Platform::Gyro().Supported());
    EXPECT_FALSE(std::filesystem::exists(kv::Platform::TemporaryCachePath())) << "made only when needed";
    // Compares addresses: the platform must hand out this host's own preferences object, not
    // another one.
    EXPECT_EQ(&kv::Platform::Prefs(), &host.prefs());

    const kv::Picture picture = kv::Platform::Capture().CaptureScreen();
    EXPECT_EQ(picture.width, 400);
    EXPECT_EQ(picture.height, 800);
    const auto file = kv::Platform::TemporaryCachePath() / "shot.png";
    ASSERT_TRUE(kv::Platform::Capture().WritePng(picture, file.string()));
    // Writing the picture made the folder, and its permissions must be the owner's alone.
    EXPECT_EQ(std::filesystem::status(file.parent_path()).permissions(), std::filesystem::perms::owner_all);
    std::ifstream in(file, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes together; the checks
    // below read inside that range.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Width and height are big-endian: 0x0190 = 400 and 0x0320 = 800. The explicit length 8 is
    // needed because the text starts with a zero byte, which would otherwise end it at once.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x90\0\0\x03\x20", 8));  // 400 x 800
}

TEST(HeadlessHostPlatform, TheSameSeedDrawsTheSameNumbers) {
    auto draws = [](uint64_t seed) {
        HeadlessHost::Options options;
        options.seed = seed;
        // Made anew in each call, so every sequence starts from its seed and not from where the
        // last one stopped.
        HeadlessHost host(std::move(options));
        host.Start();
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(kv::Random::Range(0, 1000));
        return values;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(HeadlessHostPlatform, CacheFolderIsMadeOnTheFirstPictureAndGoesWithTheHost) {
    // Declared outside the block so that the path outlives the host, whose destruction at the
    // closing brace must remove the folder with the picture in it.
    std::filesystem::path cache;
    {
        HeadlessHost host({});
        host.Start();
        cache = host.temporaryCachePath();
        // Asking for the path must not create the folder; the first WritePng does.
        EXPECT_FALSE(std::filesystem::exists(cache));
        ASSERT_TRUE(host.capture().WritePng(host.capture().CaptureScreen(), (cache / "shot.png").string()));
        EXPECT_TRUE(std::filesystem::is_directory(cache));
    }
    EXPECT_FALSE(std::filesystem::exists(cache));
}

}  // namespace
