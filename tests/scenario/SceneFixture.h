// The whole scene on the headless host, with a player's data folder that outlives restarts of the app.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneHeader.h"
#include "app/SceneStyle.h"
#include "app/ScreenTable.h"
#include "host/runtime/Button.h"
#include "host/runtime/Color.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/headless/HeadlessHost.h"
#include "modes/AccuracyTraining.h"

namespace scenario {

// Panels by the screen table; controls by their paths below them.
namespace paths {
inline const char* const kMenu = ScreenNamed("Menu").panel;
inline constexpr const char* kAccuracyButton = "MenuPanel/AccuracyTrainingButton";
inline constexpr const char* kSpeedButton = "MenuPanel/SpeedTrainingButton";
inline constexpr const char* kTipButton = "MenuPanel/TipButton";
inline constexpr const char* kTipText = "MenuPanel/TipButton/TipText";
inline constexpr const char* kLevelText = "MenuPanel/TestButton/LevelText";
inline constexpr const char* kHeader = kHeaderPanel;
inline constexpr const char* kBack = "HeaderPanel/BackButton";
inline constexpr const char* kModeName = "HeaderPanel/ModeName";
inline constexpr const char* kProgressBar = "HeaderPanel/ProgressBarTrack/ProgressBar";
inline constexpr const char* kProgressText = "HeaderPanel/ProgressText";
inline const char* const kTraining = ScreenNamed("AccuracyTraining").panel;
inline constexpr const char* kPrompt = "AccuracyTrainingPanel/Prompt";
inline constexpr const char* kReplay = "AccuracyTrainingPanel/ReplayButton";
inline constexpr const char* kKeyboard = "AccuracyTrainingPanel/Keyboard";
inline const char* const kSpeed = ScreenNamed("SpeedTraining").panel;
inline constexpr const char* kSpeedPrompt = "SpeedTrainingPanel/Prompt";
inline constexpr const char* kPastNotes = "SpeedTrainingPanel/PastNotes";
inline constexpr const char* kCurrentNote = "SpeedTrainingPanel/CurrentNote";
inline constexpr const char* kFutureNotes = "SpeedTrainingPanel/FutureNotes";
inline const char* const kTutorial = ScreenNamed("Tutorial").panel;
inline constexpr const char* kTutorialHeading = "TutorialPanel/Heading";
inline constexpr const char* kTutorialInfo = "TutorialPanel/Info";
inline constexpr const char* kTutorialNext = "TutorialPanel/NextButton";
inline constexpr const char* kTestButton = "MenuPanel/TestButton";
inline constexpr const char* kTestSelectButton = "MenuPanel/TestSelectButton";
inline const char* const kTestSelectPopup = ScreenNamed("TestSelect").panel;
inline constexpr const char* kTestSelectClose = "TestSelectPopup/CloseButton";
inline constexpr const char* kTestLevelText = "HeaderPanel/TestLevelText";
inline const char* const kTesting = ScreenNamed("Testing").panel;
inline constexpr const char* kTestPrompt = "TestingPanel/Prompt";
inline constexpr const char* kTestReplay = "TestingPanel/ReplayButton";
inline const char* const kEndOfTest = ScreenNamed("EndOfTest").panel;
inline constexpr const char* kEndHeading = "EndOfTestPanel/Heading";
inline constexpr const char* kRetry = "EndOfTestPanel/RetryButton";
inline constexpr const char* kEndMenu = "EndOfTestPanel/MenuButton";
inline constexpr const char* kResults = "EndOfTestPanel/Results";
inline constexpr const char* kResultsTotal = "EndOfTestPanel/ResultsTotal";
inline constexpr const char* kBackground = "Background";
inline constexpr const char* kTestSelectHint = "TestSelectPopup/Hint";
inline std::string LevelButton(int level) { return "TestSelectPopup/Level" + std::to_string(level) + "Button"; }
inline std::string LevelPractise(int level) { return "TestSelectPopup/Level" + std::to_string(level) + "Practise"; }
inline constexpr const char* kNextLevel = "EndOfTestPanel/NextLevelButton";
inline std::string TestKey(const std::string& pitch) { return "TestingPanel/Keyboard/" + pitch; }
inline constexpr const char* kStatsButton = "MenuPanel/StatsButton";
inline const char* const kStats = ScreenNamed("Stats").panel;
inline constexpr const char* kStatsReset = "StatsPanel/ResetButton";
inline constexpr const char* kProfileButton = "MenuPanel/ProfileButton";
inline constexpr const char* kProfileName = "MenuPanel/ProfileBox/Name";
inline constexpr const char* kProfileLevel = "MenuPanel/ProfileBox/Level";
inline const char* const kProfile = ScreenNamed("Profile").panel;
inline constexpr const char* kProfileHeading = "ProfilePanel/Heading";
inline constexpr const char* kProfileSubHeading = "ProfilePanel/SubHeading";
inline constexpr const char* kNameField = "ProfilePanel/NameField";
inline constexpr const char* kProfileClose = "ProfilePanel/CloseButton";
inline constexpr const char* kProfileStart = "ProfilePanel/StartButton";
inline constexpr const char* kProfileReset = "ProfilePanel/ResetButton";
inline constexpr const char* kResetConfirm = "ProfilePanel/ResetConfirm";
inline constexpr const char* kResetKeep = "ProfilePanel/ResetConfirm/KeepButton";
inline constexpr const char* kResetConfirmed = "ProfilePanel/ResetConfirm/ConfirmButton";
}  // namespace paths

// Texts of the localization table that the tests read back.
namespace texts {
inline std::string SingleQuestion() { return kv::Localization::Get("MODE.QUESTION.SINGLE_NOTE"); }
inline std::string MultipleQuestion() { return kv::Localization::Get("MODE.QUESTION.MULTIPLE_NOTES"); }
inline std::string Correct() { return kv::Localization::Get("MODE.MESSAGE.CORRECT"); }
inline std::string IncorrectSingle() {
    return kv::Localization::Get("ACCURACY_TRAINING.MESSAGE.INCORRECT_SINGLE_NOTE");
}
inline std::string IncorrectMultiple() {
    return kv::Localization::Get("ACCURACY_TRAINING.MESSAGE.INCORRECT_MULTIPLE_NOTES");
}
}  // namespace texts

// The answer keyboard's colours, as the scene sets them.
inline const kv::Color kCorrectColor = style::kRightKey;
inline const kv::Color kIncorrectColor = style::kWrongKey;
inline const kv::Color kWhiteKeyColor = style::kWhiteKey;
inline const kv::Color kBlackKeyColor = style::kBlackKey;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What a launch does with the welcome overlay of a first launch.
    enum class Welcome { Close, KeepOpen };
    // Starts the app (again) on the same data folder: a fresh world, the scene, the first frame.
    // On a first launch the welcome overlay is closed as a player would, with its close button,
    // unless asked to keep it open.
    void Launch(uint64_t seed = 7, Welcome welcome = Welcome::Close);
    kv::HeadlessHost& Host() { return *host; }
    void Press(const std::string& path) { host->Press(path); }
    void Seconds(double seconds) { host->RunSeconds(seconds); }

    // Enters accuracy training as a player who has seen its tutorial.
    void EnterTrainingWithoutTutorial();
    // Leaves only this instrument enabled for the exercises.
    static void EnableOnly(Instrument instrument);
    AccuracyTraining& Training() const { return *AccuracyTraining::instance; }
    // The pitch names of the current question, in the order drawn.
    std::vector<std::string> Targets() const;
    // An enabled pitch name that is none of the question's notes.
    std::string WrongNote() const;

    kv::Button& Key(const std::string& name) const;
    std::string KeyPath(const std::string& name) const { return std::string(paths::kKeyboard) + "/" + name; }
    void PressKey(const std::string& name) { Press(KeyPath(name)); }
    std::string Text(const std::string& path) const { return host->Get<kv::Label>(path).text(); }
    float Alpha(const std::string& path) const;
    float Fill() const;

    // The clips played since the last Mark.
    void Mark() { mark = host->Sounds().size(); }
    std::vector<std::string> SoundsSinceMark() const;
    // Of those, the note samples only ("Audio/Notes/<Instrument>/<note><octave>").
    std::vector<std::string> NotesSinceMark() const;
    int CountSinceMark(const std::string& clip) const;

    // The values written to the preference file on disk.
    int FileInt(const std::string& key) const;
    std::string FileString(const std::string& key) const;
    bool FileHas(const std::string& key) const;

    std::filesystem::path dataDir;
    // Whether the next Launch runs an idle host, whose frames run as the window's do.
    bool idle = false;
    // A loader of the test's own for the next Launch (samples that arrive late); unset, the assets' clips.
    kv::ResourceLoader* resources = nullptr;
    std::unique_ptr<kv::HeadlessHost> host;
    size_t mark = 0;
};

// Every element of the tree, depth first.
void ForEach(const kv::Element& element, const std::function<void(const kv::Element&)>& visit);
// The box that takes a control's touches: its own rect and those of the parts inside it that take touches.
kv::Rect TouchBox(const kv::Element& control);

// Splits a note sample path into its instrument and sounding note ("Piano", "C#4").
struct NoteSample {
    std::string instrument;
    std::string note;
};
NoteSample ParseSample(const std::string& path);

}  // namespace scenario
