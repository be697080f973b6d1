// SDL events pushed through the translator into a runtime: clicks over blocking panels, touches,
// drags, text editing and the app notices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "host/runtime/Button.h"
#include "host/runtime/Component.h"
#include "host/runtime/Input.h"
#include "host/runtime/InputField.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/Slider.h"
#include "host/sdl/SdlEventTranslator.h"

namespace {

using kv::Point;
using kv::RectLayout;
using Log = std::vector<std::string>;

// Queues real SDL events, runs them through the translator into a runtime, and checks what
// buttons, sliders, text fields and components saw. Helpers such as Mouse and Type only fill SDL's
// queue; nothing reaches the runtime until Pump drains it, runs a frame and delivers the notices,
// so checks follow a Pump. Positions are given on the canvas and mapped through the translator's
// viewport. NoticeProbe writes the app notices into the same log that takes finished text edits,
// so one log shows the order between the two.
class NoticeProbe : public kv::Component {
public:
    explicit NoticeProbe(Log* log) : log_(log) {}
    void OnApplicationQuit() override { log_->push_back("quit"); }
    void OnApplicationFocus(bool has) override { log_->push_back(has ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { log_->push_back(paused ? "pause" : "resume"); }

private:
    Log* log_;
};

class EventTranslatorTest : public SdlEvents {
protected:
    void SetUp() override {
        SdlEvents::SetUp();
        translator = std::make_unique<kv::SdlEventTranslator>(runtime);
        // The helpers map canvas points through the viewport, so a window size has to be set
        // before the first event is built.
        translator->SetWindowSize(450, 900);
        button = &runtime.Root().AddChild<kv::Button>("Button");
        button->SetLayout(RectLayout::Absolute(100, 100, 200, 80));
        button->onClick.AddListener([this] { ++clicks; });
        runtime.Root().AddComponent<NoticeProbe>(&log);
        runtime.StartScene();
    }

    // Delivers what was pushed the way the host does: translate, one frame, then the notices.
    void Pump() {
        // Drains the whole queue, so everything pushed since the last Pump falls into a single
        // frame.
        SDL_Event e;
        while (SDL_PollEvent(&e)) translator->Handle(e);
        // The clock moves on after the frame, so the first frame runs at time 0 and the next at
        // 1/60 s.
        runtime.Frame(clock, 1.0f / 60);
        clock += 1.0 / 60;
        // Comes after the events and the frame, when the field focus is settled, so that SDL's
        // text input can be switched to match it.
        translator->SyncTextInput();
        translator->DeliverNotices();
    }
    Point Window(Point canvas) const { return translator->viewport().ToTarget(canvas); }
    // Motion and button events use different members of the SDL_Event union, so only the one that
    // fits the type is filled. The motion's button state stays zero, so a drag has to be known
    // from the earlier press.
    void Mouse(Uint32 type, Point canvas, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        const Point w = Window(canvas);
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            // SDL mouse positions are whole pixels here; the fraction is dropped, which is one
            // reason the slider checks allow a tolerance.
            e.motion.x = static_cast<int>(w.x);
            e.motion.y = static_cast<int>(w.y);
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(w.x);
            e.button.y = static_cast<int>(w.y);
        }
        SDL_PushEvent(&e);
    }
    // Press and release must carry the same finger id to count as one touch, hence the shared
    // default.
    void Finger(Uint32 type, Point canvas, SDL_FingerID finger = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        const Point w = Window(canvas);
        // SDL gives touch positions as fractions of the window from 0 to 1, so the pixels are
        // divided by the target size.
        e.tfinger.x = w.x / translator->viewport().targetWidth;
        e.tfinger.y = w.y / translator->viewport().targetHeight;
        SDL_PushEvent(&e);
    }
    // Press and release go into separate frames, so the runtime sees the button held for one frame
    // before it is let go.
    void Click(Point canvas) {
        Mouse(SDL_MOUSEBUTTONDOWN, canvas);
        Pump();
        Mouse(SDL_MOUSEBUTTONUP, canvas);
        Pump();
    }
    // Overloads the canvas mapping above: a Uint8 queues a window event, a Point is converted.
    void Window(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    // Sets the keycode alone and leaves the scancode at zero, which is enough for the editing keys
    // of a text field. Use PhysicalKey where the key's place matters.
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void PhysicalKey(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        // Fills in the keycode the current layout gives this place, so the event carries both
        // codes as one from a keyboard does.
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array; the copy is cut to fit and always ends in a
        // null. Sizes are bytes, so "Zoë" takes four plus the null.
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        SDL_PushEvent(&e);
    }

    kv::Runtime runtime;
    // Built on the runtime and declared after it, so it is destroyed first.
    std::unique_ptr<kv::SdlEventTranslator> translator;
    kv::Button* button = nullptr;
    int clicks = 0;
    double clock = 0;
    Log log;
};

TEST_F(EventTranslatorTest, MouseClicksReachAButtonUnlessAPanelAboveBlocksThem) {
    struct Case {
        const char* name;
        int windowWidth, windowHeight;
        bool overlay, overlayBlocks;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"portrait window", 450, 900, false, false, 1},
        {"letterboxed wide window", 900, 900, false, false, 1},
        {"blocking panel above", 450, 900, true, true, 0},
        {"panel above that lets presses through", 450, 900, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        translator->SetWindowSize(c.windowWidth, c.windowHeight);
        // Each pass adds a new panel as the root's last child, which places it above the button.
        auto& overlay = runtime.Root().AddChild<kv::PanelGroup>("Overlay");
        overlay.SetActive(c.overlay);
        overlay.SetBlocksRaycasts(c.overlayBlocks);
        // The point is mapped with the size just set, so the click lands on the button in the
        // letterboxed window too.
        Click(button->WorldRect().Center());
        EXPECT_EQ(clicks, c.clicks);
        // Panels stay in the scene after their pass; switching this one off keeps it from blocking
        // the clicks of later rows.
        overlay.SetActive(false);
    }
}

TEST_F(EventTranslatorTest, ATouchClicksOnceAndSdlsMouseCopyOfItIsIgnored) {
    const Point at = button->WorldRect().Center();
    Finger(SDL_FINGERDOWN, at);
    // SDL can repeat a touch as mouse events marked with SDL_TOUCH_MOUSEID. Both copies are queued
    // in one frame, as they would arrive together.
    Mouse(SDL_MOUSEBUTTONDOWN, at, SDL_TOUCH_MOUSEID);
    Pump();
    Finger(SDL_FINGERUP, at);
    Mouse(SDL_MOUSEBUTTONUP, at, SDL_TOUCH_MOUSEID);
    Pump();
    EXPECT_EQ(clicks, 1);
    Finger(SDL_FINGERDOWN, at);
    Pump();
    // The button spans y 100 to 180, so a release at 700 is well outside it.
    Finger(SDL_FINGERUP, {at.x, 700});
    Pump();
    EXPECT_EQ(clicks, 1) << "released away from the button";
}

TEST_F(EventTranslatorTest, ASliderFollowsAMouseDrag) {
    auto& slider = runtime.Root().AddChild<kv::Slider>("Slider");
    // The track starts at x 0 and is 400 wide, so x 40 gives 40 / 400 = 0.1 and x 320 gives 0.8.
    slider.SetLayout(RectLayout::Absolute(0, 400, 400, 40));
    Mouse(SDL_MOUSEBUTTONDOWN, {40, 420});
    Pump();
    EXPECT_NEAR(slider.value(), 0.1f, 0.01f);
    Mouse(SDL_MOUSEMOTION, {320, 420});
    Pump();
    EXPECT_NEAR(slider.value(), 0.8f, 0.01f);
    Mouse(SDL_MOUSEBUTTONUP, {320, 420});
    Pump();
    // If this motion still dragged, the value would fall to about 100 / 400 = 0.25.
    Mouse(SDL_MOUSEMOTION, {100, 420});
    Pump();
    EXPECT_NEAR(slider.value(), 0.8f, 0.01f) << "motion without a pressed button drags nothing";
}

class TextFieldTest : public EventTranslatorTest {
protected:
    void SetUp() override {
        EventTranslatorTest::SetUp();
        field = &runtime.Root().AddChild<kv::InputField>("Name");
        field->SetLayout(RectLayout::Absolute(50, 300, 300, 50));
        // Small enough that the typing test runs into it: "Zoëaxy" is six characters but seven
        // bytes.
        field->SetCharacterLimit(6);
        field->onEndEdit.AddListener([this](const std::string& text) { log.push_back("end:" + text); });
    }
    kv::InputField* field = nullptr;
};

TEST_F(TextFieldTest, TypingThroughSdlTextInputEditsTheFocusedField) {
    EXPECT_FALSE(SDL_IsTextInputActive());
    Click(field->WorldRect().Center());
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(SDL_IsTextInputActive()) << "text input runs while a field is edited";
    // Both texts and the backspace share one frame, so their order must survive: "Zoëab" loses its
    // last character and leaves "Zoëa". With four of six places taken, "xyz" then adds only "xy".
    Type("Zoë");
    Type("ab");
    Key(SDLK_BACKSPACE);
    Pump();
    EXPECT_EQ(field->text(), "Zoëa");
    Type("xyz");
    Pump();
    EXPECT_EQ(field->text(), "Zoëaxy") << "cut at the character limit, counted in characters";
    Key(SDLK_RETURN);
    Pump();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(log, (Log{"end:Zoëaxy"}));
}

TEST_F(TextFieldTest, APressElsewhereOrLosingTheFocusEndsTheEdit) {
    Click(field->WorldRect().Center());
    Type("Al");
    Pump();
    // The field covers y 300 to 350, so this press falls outside it and ends the edit.
    Click({200, 700});
    EXPECT_EQ(log, (Log{"end:Al"}));
    log.clear();
    Click(field->WorldRect().Center());
    // The letter and the focus loss are handled in the same Pump, so the letter must reach the
    // field before the edit ends. It is appended to the text kept from the first edit, giving
    // "Ali".
    Type("i");
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    // The edit ends before the app hears of the focus loss, so the save it triggers has the name.
    EXPECT_EQ(log, (Log{"end:Ali", "blur"}));
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(EventTranslatorTest, KeysAreReadByTheirPlaceAndRepeatsAreDropped) {
    using kv::Input;
    using kv::Key;
    const struct {
        SDL_Scancode code;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Back},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    };
    // Each pass presses, repeats and releases its key over three frames. The release matters to
    // the next row: Return and keypad Enter share Key::Enter, and a key still held could not give
    // a new press.
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        PhysicalKey(SDL_KEYDOWN, c.code);
        Pump();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        PhysicalKey(SDL_KEYDOWN, c.code, true);
        Pump();
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << "a repeat is no new press";
        EXPECT_TRUE(Input::GetKey(c.key));
        PhysicalKey(SDL_KEYUP, c.code);
        Pump();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
    }
    // F1 stands for keys without a row in the table; it must not turn up as some other key. The
    // loop also shows that no key from the rows above is still held.
    PhysicalKey(SDL_KEYDOWN, SDL_SCANCODE_F1);
    Pump();
    for (int k = 0; k < kv::kKeyCount; ++k) EXPECT_FALSE(Input::GetKey(static_cast<Key>(k)));
}

TEST_F(TextFieldTest, EnterThatEndsAnEditTypesAndIsNoKeyPress) {
    Click(field->WorldRect().Center());
    Type("Al");
    // This event carries both codes, so it could serve the field and the key state at once. The
    // field takes it, and a screen that listens for Enter must not react to the same press.
    PhysicalKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    Pump();
    EXPECT_EQ(log, (Log{"end:Al"}));
    EXPECT_FALSE(kv::Input::GetKeyDown(kv::Key::Enter));
}

// Compares the notices of a whole event sequence delivered in one Pump. Overlapping causes count
// once: minimised and then hidden gives one pause, and shown and then restored gives one resume.
TEST_F(EventTranslatorTest, LifecycleEventsBecomeOneNoticeEach) {
    struct Case {
        const char* name;
        std::vector<std::pair<Uint32, Uint8>> events;  // type, window event
        Log notices;
    };
    const Uint32 W = SDL_WINDOWEVENT;
    const std::vector<Case> cases = {
        {"focus", {{W, SDL_WINDOWEVENT_FOCUS_LOST}, {W, SDL_WINDOWEVENT_FOCUS_GAINED}}, {"blur", "focus"}},
        {"minimise and restore", {{W, SDL_WINDOWEVENT_MINIMIZED}, {W, SDL_WINDOWEVENT_RESTORED}}, {"pause", "resume"}},
        {"background twice, foreground",
         {{SDL_APP_WILLENTERBACKGROUND, 0}, {W, SDL_WINDOWEVENT_MINIMIZED}, {SDL_APP_DIDENTERFOREGROUND, 0}},
         {"pause", "resume"}},
        {"restore without minimise", {{W, SDL_WINDOWEVENT_RESTORED}}, {}},
        {"page hidden and shown (a browser)",
         {{W, SDL_WINDOWEVENT_HIDDEN}, {W, SDL_WINDOWEVENT_SHOWN}},
         {"pause", "resume"}},
        {"minimised window also hidden",
         {{W, SDL_WINDOWEVENT_MINIMIZED},
          {W, SDL_WINDOWEVENT_HIDDEN},
          {W, SDL_WINDOWEVENT_SHOWN},
          {W, SDL_WINDOWEVENT_RESTORED}},
         {"pause", "resume"}},
        {"window close then SDL_QUIT", {{W, SDL_WINDOWEVENT_CLOSE}, {SDL_QUIT, 0}}, {"quit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // A fresh translator per row keeps pause, focus and quit state from leaking into the next;
        // the runtime and its probe stay the same.
        translator = std::make_unique<kv::SdlEventTranslator>(runtime);
        for (auto [type, windowEvent] : c.events) {
            if (type == W)
                Window(windowEvent);
            else
                Push(type);
        }
        Pump();
        EXPECT_EQ(log, c.notices);
    }
    // Looks at the translator of the last row, so the quit row has to stay at the end of the
    // table.
    EXPECT_TRUE(translator->quitRequested());
}

}  // namespace
