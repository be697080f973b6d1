// The free-play screen: a two-octave keyboard to play on, and a button per instrument to play it with.
#include "app/FreeKeyboardScreen.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "app/InstrumentGrid.h"
#include "app/PianoKeyboard.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "keyboard/FreeKeyboardInstrumentButton.h"
#include "keyboard/FreeplayComputerKeys.h"
#include "keyboard/FreeplayKeyFader.h"
#include "keyboard/FreeplayKeyboard.h"
#include "screens/SampleLoadingGate.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kInstrumentRowHeight = 58;  // an instrument button's height, in points
constexpr float kOctaveGap = 12;            // between the two octave rows, in points
constexpr float kOctaveHeight = 180;        // one octave row's height, in points
constexpr kv::Point kKeyboardSize{384, 2 * kOctaveHeight + kOctaveGap};
constexpr float kOctaveShare = kOctaveHeight / kKeyboardSize.y;  // a row's share of the keyboard's height

// Every instrument has recorded both octaves, so each is offered.
const std::vector<Instrument>& Offered() { return AllInstruments(); }

const float kGridHeight = InstrumentGridHeight(static_cast<int>(Offered().size()), kInstrumentRowHeight);

// Where each element of the screen sits, below "FreePlayPanel".
const place::Placement kFreePlayLayout[] = {
    {"Instruments", place::TopRow(152, kGridHeight, 8)},
    {"Keyboard", place::Box(place::kBottomCentre, {0, -14}, kKeyboardSize)},
};

// Inside each instrument button: its icon above its name.
constexpr place::Placement kInstrumentLayout[] = {
    {"Icon", place::Box(place::kTopCentre, {0, 6}, {28, 28})},
    {"Name", place::Fill(style::kInstrumentNameInset, 34, style::kInstrumentNameInset, 4)},
};

// The computer keys of each note, as music software lays them out: the home row plays the white
// keys from A (C4) to the apostrophe (F5), the row above the black keys between them.
const std::map<std::string, kv::Key> kComputerKeys = {
    {"C4", kv::Key::A},         {"C#4", kv::Key::W},         {"D4", kv::Key::S},  {"D#4", kv::Key::E},
    {"E4", kv::Key::D},         {"F4", kv::Key::F},          {"F#4", kv::Key::T}, {"G4", kv::Key::G},
    {"G#4", kv::Key::Y},        {"A4", kv::Key::H},          {"A#4", kv::Key::U}, {"B4", kv::Key::J},
    {"C5", kv::Key::K},         {"C#5", kv::Key::O},         {"D5", kv::Key::L},  {"D#5", kv::Key::P},
    {"E5", kv::Key::Semicolon}, {"F5", kv::Key::Apostrophe},
};

std::string IconOf(Instrument instrument) {
    std::string name = InstrumentName(instrument);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return "icons/instruments/" + name + ".svg";
}

// A chosen instrument takes over once its samples are in, so that the next key sounds.
void AddInstruments(kv::Element& panel, SampleLoadingGate& gate) {
    BuildInstrumentGrid(
        panel, "Instruments", Offered(), kInstrumentRowHeight, [&gate](kv::Button& button, Instrument instrument) {
            style::AddIcon(button, "Icon", IconOf(instrument));
            style::AddLabel(button, "Name", style::kInstrumentNameSize).SetText(InstrumentName(instrument));
            place::Apply(button, kInstrumentLayout);
            auto& component = button.AddComponent<FreeKeyboardInstrumentButton>();
            component.instrument = instrument;
            button.onClick.AddListener(
                [&component, &gate] { gate.Request({component.instrument}, [&component] { component.OnClicked(); }); });
        });
}

void AddKeyboard(kv::Element& panel) {
    auto& keyboard = panel.AddChild<kv::Element>("Keyboard");
    auto& player = keyboard.AddComponent<FreeplayKeyboard>();
    auto& computerKeys = panel.AddComponent<FreeplayComputerKeys>();
    const PianoOctave octaves[] = {
        {"4", 0, kOctaveShare, style::kWhiteKey, style::kBlackKey, style::kWhiteKeyName},
        {"5", 1 - kOctaveShare, 1, style::kWhiteKey, style::kBlackKey, style::kWhiteKeyName},
    };
    for (const PianoOctave& octave : octaves) {
        AddPianoOctave(keyboard, octave, [&](kv::Button& key, const std::string& pitch) {
            const std::string note = pitch + octave.suffix;
            // A key sounds the moment the finger lands, as a piano's does.
            key.SetActsOnPress(true);
            auto& fader = key.AddComponent<FreeplayKeyFader>();
            fader.fadeColor = style::kPressedKey;
            key.onClick.AddListener([&player, &fader, note] {
                player.NotePressed(note);
                fader.FadeKey();
            });
            if (auto bound = kComputerKeys.find(note); bound != kComputerKeys.end())
                computerKeys.bindings.push_back({bound->second, &key});
        });
    }
}
}  // namespace

void BuildFreeKeyboardScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = style::AddScreenPanel(parts.root, screen.panel, false);
    style::ShowIn(panel, screen.states);
    AddInstruments(panel, parts.gate);
    AddKeyboard(panel);
    place::Apply(panel, kFreePlayLayout);
}
