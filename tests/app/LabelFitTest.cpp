// Every label shown on each screen, laid out with the app's fonts as the window draws it: its lines
// fit the label's box, and a wrapped text never ends with one word alone (a note name, say). At the
// same moments each text meets WCAG AA contrast against what is drawn behind it, and each control
// a press reaches takes touches over at least 44 x 44 points; both are written out as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AuditTable.h"
#include "TextContrast.h"
#include "core/GameEvents.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/Selectable.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "host/headless/RecordingUriOpener.h"
#include "host/sdl/DesktopShareSheet.h"
#include "host/sdl/RendererStyle.h"
#include "host/sdl/SdlLibraries.h"
#include "host/sdl/TextLayout.h"
#include "host/sdl/TextRenderer.h"
#include "host/headless/HeadlessResourceLoader.h"
#include "modes/Test.h"
#include "scenario/SceneFixture.h"
#include "support/LateFolderLoader.h"

namespace scenario {
namespace {

constexpr float kLeastTouch = 44;  // the smallest side of a touch target, in points

std::string Fixed(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The two tables of every moment the tests visit, written into the build folder once all have run.
AuditTable contrastTable{{"moment", "text", "shows", "size", "contrast", "needed", "result"}};
AuditTable targetTable{{"moment", "control", "touch box (points)", "needed", "result"}};

class TablesWriter : public ::testing::Environment {
public:
    void TearDown() override {
        const struct {
            const char* file;
            const char* title;
            const AuditTable& table;
        } tables[] = {
            {"contrast-table.md",
             "Contrast of each text against what is drawn behind it (WCAG AA: 4.5:1, large text 3:1; large is 24 "
             "points, or 18.67 in bold, a point being a CSS pixel)",
             contrastTable},
            {"target-size-table.md", "Touch box of each control a press reaches (at least 44 x 44 points)",
             targetTable},
        };
        // A run of other tests alone leaves the last tables as they were.
        for (const auto& table : tables) {
            if (table.table.empty()) continue;
            const auto file = std::filesystem::path(KEYVORA_AUDIT_DIR) / table.file;
            if (table.table.Write(file, table.title)) std::printf("wrote %s\n", file.c_str());
        }
    }
};
[[maybe_unused]] const auto* const kTablesWriter = ::testing::AddGlobalTestEnvironment(new TablesWriter);

class LabelFitTest : public SceneTest {
protected:
    // Lays out every shown label of the tree at the window's scales and names each that does not
    // fit; measures each text's contrast and each reachable control's touch box, adding their rows.
    void CheckMoment(const std::string& moment) {
        std::vector<std::string> faults;
        Visit(Host().Root(), faults);
        for (const auto& fault : faults) ADD_FAILURE() << fault;
        CheckContrast(moment);
        CheckTargets(moment);
    }

    kv::SdlLibraries libraries_{0};

private:
    void CheckContrast(const std::string& moment) {
        const auto rows = MeasureTextContrast(Host().runtime(), KEYVORA_ASSETS_DIR);
        ASSERT_FALSE(rows.empty()) << moment << ": the scene could not be drawn off-screen";
        for (const auto& row : rows) {
            const bool passes = row.ratio >= row.needed;
            // Shown rounded down, so that a ratio shown as 4.50 passes.
            contrastTable.Add({moment, row.path, row.text, Fixed(row.points, "%.0f") + (row.bold ? " bold" : ""),
                               Fixed(std::floor(row.ratio * 100) / 100, "%.2f:1"), Fixed(row.needed, "%.1f:1"),
                               passes ? "pass" : "FAIL"});
            EXPECT_TRUE(passes) << moment << ": " << row.path << " \"" << row.text << "\" has a contrast of "
                                << row.ratio << ", needs " << row.needed;
        }
    }

    void CheckTargets(const std::string& moment) {
        ForEach(Host().Root(), [&](const kv::Element& element) {
            const auto* control = dynamic_cast<const kv::Selectable*>(&element);
            if (!control || !Host().runtime().Reaches(*control)) return;
            const kv::Rect box = TouchBox(*control);
            const bool passes = box.width >= kLeastTouch && box.height >= kLeastTouch;
            targetTable.Add({moment, control->Path(), Fixed(box.width, "%.0f") + " x " + Fixed(box.height, "%.0f"),
                             "44 x 44", passes ? "pass" : "FAIL"});
            EXPECT_TRUE(passes) << moment << ": " << control->Path() << " takes touches over " << box.width << " x "
                                << box.height << " points";
        });
    }

    void Visit(const kv::Element& element, std::vector<std::string>& faults) {
        if (!element.activeSelf()) return;
        if (element.kind() == kv::Element::Kind::Panel && static_cast<const kv::PanelGroup&>(element).alpha() <= 0)
            return;
        if (element.kind() == kv::Element::Kind::Label) Check(static_cast<const kv::Label&>(element), faults);
        for (size_t i = 0; i < element.childCount(); ++i) Visit(*element.child(i), faults);
    }

    // The window draws the canvas at its own scale, with fonts at the nearest whole pixel size, so a
    // text that fits at one scale may not at another: the canvas' own, the default window's, the
    // smallest window's. Away from the canvas' scale the font's line spacing is rounded to whole
    // pixels, so the lines may pass the box's height by one pixel of that spacing.
    void Check(const kv::Label& label, std::vector<std::string>& faults) {
        for (float scale : {1.0f, 1.125f, 0.5f}) CheckAt(label, scale, faults);
    }

    void CheckAt(const kv::Label& label, float scale, std::vector<std::string>& faults) {
        const std::string plain = label.PlainText();
        if (plain.empty()) return;
        const kv::Rect rect = label.WorldRect();
        const int px = std::max(1, static_cast<int>(std::lround(label.fontSize() * scale)));
        const int maxWidth = static_cast<int>(std::floor(rect.width * scale));
        const auto measure = [&](const std::string& text) { return text_.Width(px, label.bold(), text); };
        const auto layout = kv::TextLayout::Build(label.Runs(), maxWidth, label.wrap(), measure);
        const int lineHeight = text_.LineHeight(px, label.bold());
        const auto lines = Texts(layout);
        const std::string where = label.Path() + " \"" + plain + "\" at scale " + std::to_string(scale) + " in " +
                                  std::to_string(maxWidth) + " x " + std::to_string(rect.height * scale) +
                                  " pixels, lines: " + Joined(lines) + ": ";
        for (const auto& line : layout.lines)
            if (line.width > maxWidth) faults.push_back(where + "a line is " + std::to_string(line.width) + " wide");
        const int height = lineHeight * static_cast<int>(lines.size());
        const float rounding = scale == 1.0f ? 0.0f : 1.0f;
        if (!label.showsLastLines() && height > rect.height * scale + rounding)
            faults.push_back(where + "the lines are " + std::to_string(height) + " high");
        if (EndsWithOneWordAlone(plain, lines)) faults.push_back(where + "the last word stands alone");
    }

    // The last line is one word while the last paragraph holds more than one.
    static bool EndsWithOneWordAlone(const std::string& plain, const std::vector<std::string>& lines) {
        if (lines.size() < 2) return false;
        const std::string paragraph = plain.substr(plain.rfind('\n') == std::string::npos ? 0 : plain.rfind('\n') + 1);
        const auto words = [](const std::string& text) {
            int count = 0;
            bool inWord = false;
            for (char c : text) {
                if (c != ' ' && !inWord) ++count;
                inWord = c != ' ';
            }
            return count;
        };
        return words(paragraph) > 1 && words(lines.back()) == 1;
    }

    static std::vector<std::string> Texts(const kv::TextLayout& layout) {
        std::vector<std::string> texts;
        for (const auto& line : layout.lines) {
            std::string text;
            for (const auto& segment : line.segments) text += segment.text;
            texts.push_back(text);
        }
        return texts;
    }

    static std::string Joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& line : lines) out += (out.empty() ? "[" : " | [") + line + "]";
        return out;
    }

    kv::RendererStyle style_;
    kv::TextRenderer text_{nullptr,
                           std::filesystem::path(KEYVORA_ASSETS_DIR) / "fonts",
                           {style_.regularFont, style_.boldFont},
                           {style_.fallbackRegularFont, style_.fallbackBoldFont}};
};

// One session in order, each screen's steps running after those before it.
TEST_F(LabelFitTest, EveryShownLabelFitsItsBoxOnEveryScreen) {
    ASSERT_TRUE(libraries_.ok()) << libraries_.error();
    const auto answerTest = [&](bool right) {
        while (Host().Reaches(paths::TestKey(::Test::instance->targetNote))) {
            const std::string target = ::Test::instance->targetNote;
            Press(paths::TestKey(right ? target : (target == "C" ? "D" : "C")));
            Seconds(1.5);
        }
        Seconds(2);
    };
    const auto backToMenu = [&] {
        Press(paths::kBack);
        Seconds(1);
    };
    kv::RecordingUriOpener uri;
    kv::DesktopShareSheet sheet(uri);
    const struct {
        const char* screen;
        std::function<void()> steps;
    } screens[] = {
        {"profile welcome", [] {}},
        {"menu",
         [&] {
             Press(paths::kProfileClose);
             Seconds(0.5);
         }},
        {"tutorial first",
         [&] {
             Press(paths::kAccuracyButton);
             Seconds(1);
         }},
        {"tutorial last",
         [&] {
             for (int i = 0; i < 3; ++i) Press(paths::kTutorialNext);
         }},
        {"accuracy asking",
         [&] {
             Press(paths::kTutorialNext);
             Seconds(2);
         }},
        {"accuracy wrong",
         [&] {
             PressKey(WrongNote());
             Seconds(0.3);
         }},
        {"accuracy wrong again",
         [&] {
             Seconds(2);
             PressKey(WrongNote());
             Seconds(0.3);
         }},
        {"speed",
         [&] {
             backToMenu();
             Press(paths::kSpeedButton);
             for (int i = 0; i < 3; ++i) Press(paths::kTutorialNext);
             Seconds(2.6);
             Host().Tap(200, 600);
             Seconds(0.3);
         }},
        {"speed run summary",
         [&] {
             for (int i = 0; i < 400 && !Host().Find("SpeedTrainingPanel/Summary")->activeSelf(); ++i) Seconds(0.1);
         }},
        {"test selection popup, each level with its notes",
         [&] {
             backToMenu();
             Press(paths::kTestSelectButton);
         }},
        // The longest of the messages: the highest level, seen from the lowest.
        {"a locked level's message", [&] { Press(paths::LevelButton(10)); }},
        {"practice of a level's notes",
         [&] {
             Press(paths::LevelPractise(1));
             Seconds(2);
         }},
        {"test tutorial last",
         [&] {
             backToMenu();
             Press(paths::kTestSelectButton);
             Press(paths::LevelButton(1));
             for (int i = 0; i < 3; ++i) Press(paths::kTutorialNext);
         }},
        {"test asking",
         [&] {
             Press(paths::kTutorialNext);
             Seconds(1);
         }},
        {"test passed, the next level offered", [&] { answerTest(true); }},
        {"rating popup",
         [&] {
             for (int i = 0; i < 3; ++i) GameEvents::testEnded.Invoke({true, 1});
             Seconds(0.1);
         }},
        {"test failed",
         [&] {
             Press("RatingPopup/LaterButton");
             Press(paths::kEndMenu);
             Seconds(1);
             Press(paths::kTestSelectButton);
             Press(paths::LevelButton(1));
             Seconds(1);
             answerTest(false);
         }},
        {"free play",
         [&] {
             Press(paths::kEndMenu);
             Seconds(1);
             Press("MenuPanel/FreePlayButton");
             Seconds(1);
         }},
        {"settings",
         [&] {
             backToMenu();
             Press("MenuPanel/SettingsButton");
             Seconds(1);
         }},
        {"daily training tutorial",
         [&] {
             backToMenu();
             Press("MenuPanel/DailyTrainingButton");
         }},
        {"daily training trial",
         [&] {
             for (int i = 0; i < 4; ++i) Press(paths::kTutorialNext);
             Seconds(1);
         }},
        {"daily training, a late answer",
         [&] {
             Seconds(4);
             Press("DailyTrainingPanel/Keyboard/C");
             Seconds(0.2);
         }},
        {"daily training's summary",
         [&] {
             Seconds(10 * 60);
             Press("DailyTrainingPanel/Keyboard/E");
             Seconds(2);
         }},
        {"statistics",
         [&] {
             backToMenu();
             Press(paths::kStatsButton);
             Seconds(1);
         }},
        {"insight", [&] { Press("StatsPanel/InsightButton"); }},
        {"statistics reset question",
         [&] {
             Press("InsightPanel/CloseButton");
             Press("StatsPanel/ResetButton");
         }},
        {"profile reset question",
         [&] {
             Press("StatsResetPanel/KeepButton");
             backToMenu();
             Press(paths::kProfileButton);
             Press(paths::kProfileReset);
         }},
        // A desktop's share sheet over the statistics, sharing what the share button asked for,
        // the picture in a desktop's cache folder.
        {"desktop share sheet",
         [&] {
             Press(paths::kResetKeep);
             Press(paths::kProfileClose);
             Press(paths::kStatsButton);
             Seconds(1);
             Press("StatsPanel/ShareButton");
             sheet.AttachOverlay(Host().Root());
             auto request = Host().Shares().at(0);
             request.filePath = "/home/musician/.cache/keyvora/sharedimg.png";
             sheet.Share(request);
         }},
    };
    Launch(1, Welcome::KeepOpen);
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.screen);
        screen.steps();
        CheckMoment(screen.screen);
    }
}

// The longest wait there is: speed training with every instrument on its way names all sixteen.
TEST_F(LabelFitTest, TheLoadingOverlayNamesEveryAwaitedInstrumentInItsBox) {
    ASSERT_TRUE(libraries_.ok()) << libraries_.error();
    kv::HeadlessResourceLoader assets{KEYVORA_ASSETS_DIR};
    kvtest::LateFolderLoader late{assets};
    for (Instrument instrument : AllInstruments()) late.Hold("Audio/Notes/" + InstrumentName(instrument), 0.3f);
    resources = &late;
    Launch();
    Press(paths::kSpeedButton);
    ASSERT_GT(Alpha("SampleLoadingPanel"), 0);
    CheckMoment("loading sounds");
}

}  // namespace
}  // namespace scenario
