// The accuracy settings screen: notes per question, pause, two switches, the notes and the instruments asked.
#include "app/AccuracySettingsScreen.h"

#include "app/InstrumentGrid.h"
#include "app/PianoKeyboard.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "core/Settings.h"
#include "host/runtime/Slider.h"
#include "host/runtime/Toggle.h"
#include "screens/AccuracySettingsManager.h"
#include "screens/InstrumentButton.h"
#include "screens/SampleLoadingGate.h"

namespace {
using GameState = GameManager::GameState;

// Builds the accuracy settings panel: it creates the controls, the piano keyboard and the
// instrument grid as children of one panel, then positions them from a table. The element names
// tie the two halves together, so a name given to an Add function must match its entry in
// kSettingsLayout. AddControls also puts the AccuracySettingsManager on the panel, gives it
// pointers to the widgets and routes their changes to it. Instrument clicks pass through the
// sample loading gate before they take effect.
constexpr float kMargin = 24;               // the controls' distance from the canvas's sides, in points
// The sliders' offsets in the table depend on this: the notes line starts at 150 and ends at 174,
// where its slider begins. A new height means moving them as well.
constexpr float kLineHeight = 24;           // a control's name line, in points
// Used both for the grid's total height and for building its rows, so the two stay in step.
constexpr float kInstrumentRowHeight = 44;  // an instrument button's height, in points
constexpr int kPausePositions = 2;          // the pause slider's last position: 1 s
// The rows with switches take their height from here: one starts at 294 and ends at 338, four
// points before the next at 342. A taller switch needs new offsets in the table.
constexpr kv::Point kToggleSize{72, 44};    // a switch, in points

// Follows the number of instruments, so a longer list makes the grid taller. It must stay above
// kSettingsLayout, which uses it when the table is initialised.
const float kGridHeight = InstrumentGridHeight(static_cast<int>(AllInstruments().size()), kInstrumentRowHeight);

// Where each element of the screen sits, below "AccuracySettingsPanel".
const place::Placement kSettingsLayout[] = {
    {"NotesLabel", place::TopRow(150, kLineHeight, kMargin)},
    {"NotesValue", place::Box(place::kTopRight, {-kMargin, 150}, {60, kLineHeight})},
    {"NotesSlider", place::TopRow(174, style::kTouchTarget - 4, kMargin)},
    {"PauseLabel", place::TopRow(222, kLineHeight, kMargin)},
    {"PauseValue", place::Box(place::kTopRight, {-kMargin, 222}, {60, kLineHeight})},
    {"PauseSlider", place::TopRow(246, style::kTouchTarget - 4, kMargin)},
    {"RepeatLabel", place::TopRow(294, kToggleSize.y, kMargin)},
    {"RepeatToggle", place::Box(place::kTopRight, {-kMargin, 294}, kToggleSize)},
    {"CorrectSoundLabel", place::TopRow(342, kToggleSize.y, kMargin)},
    {"CorrectSoundToggle", place::Box(place::kTopRight, {-kMargin, 342}, kToggleSize)},
    // The session's line on the left, its slider of three positions on the right.
    {"DailySessionLabel", place::TopRow(390, kToggleSize.y, kMargin)},
    {"DailySessionSlider", place::Box(place::kTopRight, {-kMargin, 390}, {150, kToggleSize.y})},
    {"Keyboard", place::Box(place::kTopCentre, {0, 440}, {384, 154})},
    {"Instruments", place::TopRow(600, kGridHeight, 8)},
};

// Inside each instrument button: its name.
constexpr place::Placement kInstrumentLayout[] = {
    {"Name", place::Fill(style::kInstrumentNameInset, 0, style::kInstrumentNameInset, 0)},
};

// Aligned left because the value or switch of the same row sits at the right edge.
kv::Label& AddName(kv::Element& panel, const std::string& name, const std::string& key) {
    auto& label = style::AddLocalizedLabel(panel, name, key, style::kSmallSize, true);
    label.SetAlign(kv::Label::Align::Left);
    return label;
}

// Takes no localisation key and sets no text. The caller hands the label to the manager instead.
kv::Label& AddValue(kv::Element& panel, const std::string& name) {
    auto& label = style::AddLabel(panel, name, style::kSmallSize, true);
    label.SetAlign(kv::Label::Align::Right);
    return label;
}

// Both ends of the range are positions, so 0 to 2 gives three stops. Whole numbers keep the handle
// from resting between them.
kv::Slider& AddSlider(kv::Element& panel, const std::string& name, float min, float max) {
    auto& slider = panel.AddChild<kv::Slider>(name);
    slider.SetColor(style::kBarFill);
    slider.SetWholeNumbers(true);
    slider.SetRange(min, max);
    return slider;
}

kv::Toggle& AddToggle(kv::Element& panel, const std::string& name) {
    auto& toggle = panel.AddChild<kv::Toggle>(name);
    // Half the height, 44 / 2 = 22, rounds the ends into half circles.
    toggle.SetCornerRadius(kToggleSize.y / 2);
    toggle.SetCheckColor(style::kText);
    return toggle;
}

void AddControls(kv::Element& panel) {
    // The manager sits on the same panel as the widgets it points to. Its pointers don't own them;
    // the widgets are the panel's children.
    auto& manager = panel.AddComponent<AccuracySettingsManager>();
    AddName(panel, "NotesLabel", "SETTINGS.NOTES_PER_QUESTION");
    manager.numberOfTargetNotesText = &AddValue(panel, "NotesValue");
    manager.numberOfTargetNotesSlider = &AddSlider(panel, "NotesSlider", 1, Settings::kMostTargetNotes);
    AddName(panel, "PauseLabel", "SETTINGS.PAUSE_BETWEEN_NOTES");
    manager.delayBetweenNotesText = &AddValue(panel, "PauseValue");
    manager.delayBetweenNotesSlider = &AddSlider(panel, "PauseSlider", 0, kPausePositions);
    AddName(panel, "RepeatLabel", "SETTINGS.REPEAT_NOTE_ON_INCORRECT");
    manager.toggleRepeatNoteOnIncorrect = &AddToggle(panel, "RepeatToggle");
    AddName(panel, "CorrectSoundLabel", "SETTINGS.PLAY_CORRECT_SOUND");
    manager.togglePlayCorrectSoundEffect = &AddToggle(panel, "CorrectSoundToggle");
    // Unlike the other rows' names, this label has no key of its own and goes to the manager, as
    // the value labels do.
    manager.dailySessionText = &style::AddLabel(panel, "DailySessionLabel", style::kSmallSize, true);
    manager.dailySessionText->SetAlign(kv::Label::Align::Left);
    // The last position is the number of choices less one, so the slider grows with
    // kDailySessionChoices and each position can serve as an index into it.
    manager.dailySessionSlider =
        &AddSlider(panel, "DailySessionSlider", 0, static_cast<float>(std::size(Settings::kDailySessionChoices) - 1));

    // The listeners are added last, once the manager's pointers are set, so none of them can call
    // it half filled. The new value is dropped, since the manager's methods take no argument.
    manager.numberOfTargetNotesSlider->onValueChanged.AddListener(
        [&manager](float) { manager.SetNumberOfTargetNotes(); });
    manager.delayBetweenNotesSlider->onValueChanged.AddListener([&manager](float) { manager.SetDelayBetweenNotes(); });
    manager.dailySessionSlider->onValueChanged.AddListener([&manager](float) { manager.SetDailySession(); });
    manager.toggleRepeatNoteOnIncorrect->onValueChanged.AddListener(
        [&manager](bool) { manager.RepeatNoteOnIncorrectTogglePressed(); });
    manager.togglePlayCorrectSoundEffect->onValueChanged.AddListener(
        [&manager](bool) { manager.PlayCorrectSoundEffectTogglePressed(); });
}

void AddInstruments(kv::Element& panel, SampleLoadingGate& gate) {
    BuildInstrumentGrid(
        panel, "Instruments", AllInstruments(), kInstrumentRowHeight,
        [&gate](kv::Button& button, Instrument instrument) {
            style::AddLabel(button, "Name", style::kInstrumentNameSize).SetText(InstrumentName(instrument));
            // Has to follow AddLabel, because the layout finds the "Name" child by its name.
            place::Apply(button, kInstrumentLayout);
            auto& component = button.AddComponent<InstrumentButton>();
            component.instrument = instrument;
            // The click first asks the gate for the samples this switch needs, and OnClicked is
            // handed over as the action to run afterwards. The instrument is read from the
            // component at the time of the click. The gate is held by reference, so it must
            // outlive the buttons.
            button.onClick.AddListener([&component, &gate] {
                gate.Request(SampleLoadingGate::InstrumentsOfSwitch(component.instrument),
                             [&component] { component.OnClicked(); });
            });
        });
}
}  // namespace

void BuildAccuracySettingsScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = style::AddScreenPanel(parts.root, screen.panel, false);
    style::ShowIn(panel, screen.states);
    AddControls(panel);
    BuildPianoKeyboard(panel, "Keyboard", GameState::AccuracySettings);
    AddInstruments(panel, parts.gate);
    // Comes last, because it places children by name and the controls, the keyboard and the grid
    // must exist by then.
    place::Apply(panel, kSettingsLayout);
}
