// The UI trace of a small tree: what it lists as reachable, what it writes when that changes, and
// the clicks, changes and edits of the controls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/runtime/Button.h"
#include "host/runtime/InputField.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/Slider.h"
#include "host/SoundClip.h"
#include "host/runtime/Toggle.h"
#include "host/sdl/UiTrace.h"
#include "support/TestWorld.h"

namespace {

using kv::Point;
using kv::PointerEvent;
using kv::RectLayout;
using Lines = std::vector<std::string>;

// A screen with one control of each kind, and a popup that can cover its button.
class UiTraceTest : public ::testing::Test {
public:
    UiTraceTest() {
        world.Install();
        go.SetLayout(RectLayout::Absolute(10, 10, 100, 50));
        loud.SetLayout(RectLayout::Absolute(10, 100, 60, 40));
        notes.SetLayout(RectLayout::Absolute(10, 200, 200, 40));
        notes.SetRange(1, 5);
        notes.SetWholeNumbers(true);
        name.SetLayout(RectLayout::Absolute(10, 300, 200, 40));
        // Covers the button's centre at (60, 35) but not the toggle's at (40, 120).
        popup.SetLayout(RectLayout::Absolute(0, 0, 200, 100));
        // Starts invisible and lets presses through, so the first trace has no line for the popup.
        popup.SetAlpha(0);
        popup.SetBlocksRaycasts(false);
    }
    // The trace member is destroyed after this body, so the file may still be open here; POSIX
    // allows removing an open file.
    ~UiTraceTest() override { std::filesystem::remove(file); }

    // The trace looks at the tree after the runtime has handled the frame's input, so a change and
    // its effects appear in the same frame's lines.
    void Frame() {
        runtime.Frame(clock, 1.0f / 60);
        clock += 1.0 / 60;
        trace.AfterFrame(runtime, window);
    }
    // A queued event is handled by the next runtime frame, so each event gets a frame of its own.
    // Positions are in the units of WorldRect, not window pixels.
    void Pointer(PointerEvent::Kind kind, Point at) {
        runtime.QueuePointer(PointerEvent{kind, 0, true, at});
        Frame();
    }
    void Click(const kv::Element& element) {
        Pointer(PointerEvent::Kind::Down, element.WorldRect().Center());
        Pointer(PointerEvent::Kind::Up, element.WorldRect().Center());
    }
    // Sets both properties because they do different work: alpha makes the popup visible, and
    // blocking raycasts makes it cover what lies beneath.
    void ShowPopup(bool shown) {
        popup.SetAlpha(shown ? 1 : 0);
        popup.SetBlocksRaycasts(shown);
    }
    // The lines written since the last call, without their time stamps.
    Lines NewLines() {
        // Reads the whole file again on each call. The stamp is cut at the first space, so "0.017
        // focus none" would become "focus none".
        std::ifstream in(file);
        Lines all;
        for (std::string line; std::getline(in, line);) all.push_back(line.substr(line.find(' ') + 1));
        // Skips the lines returned by earlier calls, which read counts.
        Lines fresh(all.begin() + static_cast<long>(read), all.end());
        read = all.size();
        return fresh;
    }

    // Members are built in this order, and it matters: the runtime comes before the references
    // into its tree, Screen before its controls, and the file path before the trace that opens it.
    // Popup joins the root after Screen, which puts it on top.
    kvtest::TestWorld world;
    kv::Runtime runtime;
    kv::PanelGroup& screen = runtime.Root().AddChild<kv::PanelGroup>("Screen");
    kv::Button& go = screen.AddChild<kv::Button>("Go");
    kv::Toggle& loud = screen.AddChild<kv::Toggle>("Loud");
    kv::Slider& notes = screen.AddChild<kv::Slider>("Notes");
    kv::InputField& name = screen.AddChild<kv::InputField>("Name");
    kv::PanelGroup& popup = runtime.Root().AddChild<kv::PanelGroup>("Popup");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("keyvora-ui-trace-" + std::to_string(::getpid()) + ".txt");
    kv::UiTrace trace{file};
    // 450 / 400 gives a scale of 1.125. The 800 units of height then take 900 pixels, and the
    // remaining 100 are split into 50 above and 50 below, as the view line shows.
    kv::CanvasViewport window = kv::CanvasViewport::Fit(450, 1000);
    double clock = 0;
    size_t read = 0;
};

TEST_F(UiTraceTest, FirstFrameListsTheViewThePanelAndEveryReachableControl) {
    ASSERT_TRUE(trace.ok());
    Frame();
    // Controls come in order of their paths, not of creation: Name is listed before Notes, though
    // it was added later. Rects are in canvas units, without the window's scale.
    EXPECT_EQ(NewLines(), (Lines{
                              "view 1.125 0.00 50.00 450.00 1000.00",
                              "panel Screen shown rect=0.00,0.00,400.00,800.00",
                              "control Screen/Go button rect=10.00,10.00,100.00,50.00",
                              "control Screen/Loud toggle rect=10.00,100.00,60.00,40.00",
                              "control Screen/Name field rect=10.00,300.00,200.00,40.00",
                              "control Screen/Notes slider rect=10.00,200.00,200.00,40.00 value=1.00 range=1.00,5.00",
                              "focus none",
                          }));
    Frame();
    EXPECT_TRUE(NewLines().empty()) << "a still frame writes nothing";
}

TEST_F(UiTraceTest, AControlNoPressReachesIsGoneAndComesBack) {
    Frame();
    // Discards the first listing, so each case below sees only its own changes.
    NewLines();
    // Each change is applied with true and undone with false, so every case starts from the same
    // tree. The lambdas are plain function pointers and capture nothing, so they get the fixture
    // as an argument.
    const struct {
        const char* name;
        void (*change)(UiTraceTest&, bool away);
        Lines extra;  // written with the button's own lines
    } cases[] = {
        {"switched off", [](UiTraceTest& t, bool away) { t.go.SetActive(!away); }, {}},
        {"not interactable", [](UiTraceTest& t, bool away) { t.go.SetInteractable(!away); }, {}},
        {"its panel faded out", [](UiTraceTest& t, bool away) { t.screen.SetAlpha(away ? 0 : 1); }, {}},
        {"covered by a popup",
         [](UiTraceTest& t, bool away) { t.ShowPopup(away); },
         {"panel Popup shown rect=0.00,0.00,200.00,100.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*this, true);
        Frame();
        Lines lines = NewLines();
        // Fading the panel out affects the other controls too, so only lines about the button and
        // the popup are compared.
        std::erase_if(lines, [](const std::string& l) {
            return l.find("Screen/Go") == std::string::npos && l.find("Popup") == std::string::npos;
        });
        Lines expected{"control Screen/Go gone"};
        // Panel lines are written before control lines, so the extra ones go in front.
        expected.insert(expected.begin(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(lines, expected);
        c.change(*this, false);
        Frame();
        lines = NewLines();
        // Searches instead of comparing everything, because other controls and panels may come
        // back in the same frame.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "control Screen/Go button rect=10.00,10.00,100.00,50.00"),
                  lines.end());
    }
}

TEST_F(UiTraceTest, AMovedControlAndAHiddenPanelAreWrittenAgain) {
    Frame();
    NewLines();
    go.SetLayout(RectLayout::Absolute(20, 10, 100, 50));
    Frame();
    // A move gives one line with the new rect and no "gone" line before it.
    EXPECT_EQ(NewLines(), Lines{"control Screen/Go button rect=20.00,10.00,100.00,50.00"});
    ShowPopup(true);
    Frame();
    NewLines();
    // Alpha stays at 1. Letting presses through is enough for the trace to call the panel hidden
    // and the button reachable again.
    popup.SetBlocksRaycasts(false);
    Frame();
    EXPECT_EQ(NewLines(), (Lines{"panel Popup hidden", "control Screen/Go button rect=20.00,10.00,100.00,50.00"}));
}

TEST_F(UiTraceTest, WritesWhatEachControlDidAndEachClipPlayed) {
    Frame();
    NewLines();
    Click(go);
    // Press and release together give one line, and the button's own line is not repeated because
    // its rect is unchanged.
    EXPECT_EQ(NewLines(), Lines{"click Screen/Go"});
    Click(loud);
    EXPECT_EQ(NewLines(), Lines{"toggle Screen/Loud on"});

    const Point from = notes.WorldRect().Center();
    // Pressing the left end keeps the value at its minimum of 1, so no line is written for it.
    // Dragging to the centre gives the middle of 1 to 5, which is 3, and the control line follows
    // because it includes the value.
    Pointer(PointerEvent::Kind::Down, {notes.WorldRect().x, from.y});
    Pointer(PointerEvent::Kind::Move, from);
    Pointer(PointerEvent::Kind::Up, from);
    EXPECT_EQ(NewLines(),
              (Lines{"slider Screen/Notes 3.00",
                     "control Screen/Notes slider rect=10.00,200.00,200.00,40.00 value=3.00 range=1.00,5.00"}));

    Click(name);
    EXPECT_EQ(NewLines(), Lines{"focus Screen/Name"});
    // The quotes in the text test the escaping: each is written with a backslash in front, so it
    // can't be taken for the end of the text.
    name.SetText("Ada \"A\"");
    name.EndEdit();
    Frame();
    EXPECT_EQ(NewLines(), (Lines{"edit Screen/Name \"Ada \\\"A\\\"\"", "focus none"}));

    kv::SoundClip clip;
    clip.path = "Audio/Notes/Piano/D5";
    // Needs no frame afterwards: the line is in the file as soon as the call returns.
    trace.Played(clip);
    EXPECT_EQ(NewLines(), Lines{"sound Audio/Notes/Piano/D5"});
}

TEST(UiTraceFile, AFileThatCannotBeWrittenIsNotOk) {
    // The parent folder does not exist, so the file can't be opened. Construction still succeeds,
    // and ok() is how a caller learns of the failure.
    const kv::UiTrace trace(std::filesystem::temp_directory_path() / "no-such-folder-of-keyvora" / "ui.txt");
    EXPECT_FALSE(trace.ok());
}

}  // namespace
