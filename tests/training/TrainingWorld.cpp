// A small world for the keyboard and accuracy training tests: runtime, game and sound managers, keys.
#include "TrainingWorld.h"

#include <algorithm>

#include "core/CoreStatics.h"
#include "core/Settings.h"
#include "host/text/Localization.h"
#include "host/runtime/Random.h"
#include "modes/ModesStatics.h"
#include "music/Instrument.h"
#include "music/NoteNames.h"
#include "notes/NotesStatics.h"

namespace training {

namespace {
// The part of a clip path that NotesPlayed and InstrumentsPlayed cut off. The effect clips built
// in Build have bare paths such as "correctSound", so they never show up as notes.
constexpr const char* kNotesFolder = "Audio/Notes/";

kv::AudioClip NamedClip(const std::string& path) {
    auto clip = std::make_shared<kv::SoundClip>();
    clip->path = path;
    return clip;
}
}  // namespace

// `from` is an index into `lines`, so a test can keep lines.size() before an action and read only
// what the action added. An index at or past the end gives an empty list.
std::vector<std::string> Log::With(const std::string& prefix, size_t from) const {
    std::vector<std::string> found;
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].starts_with(prefix)) found.push_back(lines[i].substr(prefix.size()));
    }
    return found;
}

// Compares whole lines, where With compares only their start.
size_t Log::Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }

// The folder comes without a trailing slash: "Audio/Notes/Piano" gives "Audio/Notes/Piano/C4". The
// octave loop is the outer one, so the 24 clips run from C4 to B4 and then from C5 to B5.
std::vector<kv::AudioClip> NamedClipLoader::LoadAllClips(const std::string& folder) {
    std::vector<kv::AudioClip> clips;
    for (const char* octave : {"4", "5"}) {
        for (const std::string& name : KeyNames()) clips.push_back(NamedClip(folder + "/" + name + octave));
    }
    return clips;
}

kv::AudioClip NamedClipLoader::LoadClip(const std::string& path) { return NamedClip(path); }

void EventListener::Subscribe() {
    GameEvents::message_setTargetNoteText.AddListener(this, &EventListener::OnText);
    GameEvents::message_setProgressBarText.AddListener(this, &EventListener::OnBarText);
    GameEvents::message_setProgressBarFillAmount.AddListener(this, &EventListener::OnFill);
    GameEvents::message_showTutorial.AddListener(this, &EventListener::OnTutorial);
    GameEvents::targetNotesSet.AddListener(this, &EventListener::OnTargetNotesSet);
    GameEvents::playTargetNotesStarted.AddListener(this, &EventListener::OnStarted);
    GameEvents::playTargetNotesEnded.AddListener(this, &EventListener::OnEnded);
    GameEvents::questionEnded.AddListener(this, &EventListener::OnQuestionEnded);
    GameEvents::correctNotePressed.AddListener(this, &EventListener::OnCorrect);
    GameEvents::incorrectNotePressed.AddListener(this, &EventListener::OnIncorrect);
    GameEvents::notePressed.AddListener(this, &EventListener::OnNotePressed);
}

void EventListener::OnIncorrect(const GameEvents::IncorrectNoteArgs& args) {
    log.Add("incorrect " + args.pressedNote);
    // Keeps the address of the list, not a copy, so it may be read only while the list of whoever
    // raised the event still exists.
    incorrectList = &args.correctNotes;
}

const std::vector<std::string>& KeyNames() { return ChromaticNames(); }

TrainingWorld::TrainingWorld() : world({&ResetCoreStatics, &ResetNotesStatics, &ResetModesStatics}) {}

// The fake loader and sound output must be in place when Install runs. The preferences are written
// here, ahead of Build, so a test can still change them between the two.
void TrainingWorld::SetUp() {
    world.services.resources = &loader;
    world.services.sound = &sound;
    world.Install();
    log.lines.clear();
    // A fixed seed, so that random draws repeat from run to run.
    kv::Random::Seed(7);
    prefs.SetInt("firstTimeLaunch", 0);
    prefs.SetInt("firstTimeAccuracyTraining", 0);
}

// The scene goes first, while the services its components may use are still installed. From here
// on game, audio, keyboard and trainer point at destroyed objects.
void TrainingWorld::TearDown() {
    runtime.reset();
    world.Reset();
}

void TrainingWorld::Build(GameState keyboardState, bool withTraining) {
    runtime = std::make_unique<kv::Runtime>();
    kv::Element& root = runtime->Root();
    game = &root.AddChild("Game").AddComponent<GameManager>();
    audio = &root.AddChild("Audio").AddComponent<AudioManager>();
    audio->correctSound = NamedClip("correctSound");
    audio->incorrectSound = NamedClip("incorrectSound");
    audio->neutralSound = NamedClip("neutralSound");

    kv::Element& keys = root.AddChild("Keyboard");
    keyboard = &keys.AddComponent<NoteKeyboard>();
    keyboard->myState = keyboardState;
    // Keys are 32 wide and start 33 apart, so they never overlap: the first spans 0 to 32, the
    // second 33 to 65. The click that Press aims at a key's centre can therefore hit only that
    // key.
    float x = 0;
    for (const std::string& name : KeyNames()) {
        auto& key = keys.AddChild<kv::Button>(name);
        key.SetLayout(kv::RectLayout::Absolute(x, 600, 32, 120));
        key.AddChild<kv::Image>("Dot");
        // A local copy lets the lambda hold the keyboard itself; capturing the member would
        // capture the whole fixture.
        NoteKeyboard* target = keyboard;
        key.onClick.AddListener([target, name] { target->NotePressed(name); });
        keyboard->keyImages.push_back(&key);
        x += 33;
    }
    // Without training, trainer stays null, and WrongNote must not be called.
    if (withTraining) trainer = &root.AddChild("Training").AddComponent<AccuracyTraining>();
    // Subscribed before the first frame, so that events raised during that frame reach the log.
    listener.Subscribe();
    Frames();
}

// Each frame gets the current time and the length of the step before it. The first one therefore
// runs at time 0 with step 0, the second at 1/60 s with step 1/60 s.
void TrainingWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime->Frame(clock, lastStep);
        clock += kStep;
        lastStep = kStep;
    }
}

// Time moves in whole frames, so the end is usually overshot a little: 0.04 s takes three frames,
// which is 0.05 s. Zero seconds still runs one.
void TrainingWorld::Run(double seconds) {
    const double end = clock + seconds;
    do {
        Frames();
    } while (clock < end);
}

// Goes through the pointer queue instead of calling NotePressed, so layout and button handling are
// tested as well. Both events are queued before the single frame, which also moves the clock on by
// one step.
void TrainingWorld::Press(const std::string& name) {
    const kv::Point at = Key(name).WorldRect().Center();
    runtime->QueuePointer(kv::PointerEvent{kv::PointerEvent::Kind::Down, 1, false, at});
    runtime->QueuePointer(kv::PointerEvent{kv::PointerEvent::Kind::Up, 1, false, at});
    Frames();
}

kv::Button& TrainingWorld::Key(const std::string& name) const {
    kv::Button* key = keyboard->GetKeyImage(name);
    EXPECT_NE(key, nullptr) << name;
    return *key;
}

// Compares names alone, whatever the octave: with C and D enabled and C asked, it gives D. When
// every enabled note is asked, the test is marked as failed and the name comes back empty.
std::string TrainingWorld::WrongNote() const {
    for (const auto& [name, enabled] : Settings::accuracyTrainingEnabledNotes) {
        const bool asked = std::any_of(trainer->targetNotes.begin(), trainer->targetNotes.end(),
                                       [&](const Note& n) { return n.name == name; });
        if (enabled && !asked) return name;
    }
    ADD_FAILURE() << "no wrong note left";
    return "";
}

// With leaves "Piano/C4" of the logged line, and the text after the first slash is the note, "C4".
std::vector<std::string> TrainingWorld::NotesPlayed(size_t from) const {
    std::vector<std::string> notes;
    for (const std::string& path : log.With("sound " + std::string(kNotesFolder), from))
        notes.push_back(path.substr(path.find('/') + 1));
    return notes;
}

// Reads the same lines as NotesPlayed, so for the same `from` entry i of both lists belongs to the
// same sound.
std::vector<std::string> TrainingWorld::InstrumentsPlayed(size_t from) const {
    std::vector<std::string> instruments;
    for (const std::string& path : log.With("sound " + std::string(kNotesFolder), from))
        instruments.push_back(path.substr(0, path.find('/')));
    return instruments;
}

std::string TrainingWorld::Text(const std::string& key) { return kv::Localization::Get(key); }

// Sets every existing entry, on or off, and adds none: a name the settings don't hold is ignored,
// and an empty list turns all notes off.
void TrainingWorld::EnableOnly(const std::vector<std::string>& names) {
    for (auto& [name, enabled] : Settings::accuracyTrainingEnabledNotes)
        enabled = std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace training
