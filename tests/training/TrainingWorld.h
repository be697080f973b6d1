// A small world for the keyboard and accuracy training tests: runtime, game and sound managers, keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "host/runtime/Button.h"
#include "host/storage/MemoryPreferenceStore.h"
#include "host/ResourceLoader.h"
#include "host/runtime/Runtime.h"
#include "host/SoundOutput.h"
#include "keyboard/NoteKeyboard.h"
#include "modes/AccuracyTraining.h"
#include "notes/AudioManager.h"
#include "support/TestWorld.h"

namespace training {

using GameState = GameManager::GameState;

// Everything that sounded and every event the tests listen to, one line each, in order:
// "sound Audio/Notes/Piano/C4", "text <prompt text>", "bar <score text>", "fill 0.5", ...
class Log {
public:
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // The lines from index `from` on that start with the prefix, prefix removed.
    std::vector<std::string> With(const std::string& prefix, size_t from = 0) const;
    size_t Count(const std::string& line) const;
};

// Records every clip played, by its resource path.
class LoggingSoundOutput : public kv::SoundOutput {
public:
    explicit LoggingSoundOutput(Log& log) : log_(log) {}
    void Play(const kv::AudioClip& clip) override {
        if (clip) log_.Add("sound " + clip->path);
    }

private:
    Log& log_;
};

// Gives every instrument folder the twelve pitch names in octaves 4 and 5, as empty clips.
class NamedClipLoader : public kv::ResourceLoader {
public:
    std::vector<kv::AudioClip> LoadAllClips(const std::string& folder) override;
    kv::AudioClip LoadClip(const std::string& path) override;
};

// Listens to the events the keyboard and the mode raise, and writes them to the log.
struct EventListener {
    explicit EventListener(Log& l) : log(l) {}
    void Subscribe();
    void OnText(const std::string& text) { log.Add("text " + text); }
    void OnBarText(const std::string& text) { log.Add("bar " + text); }
    void OnFill(float fill) { log.Add("fill " + std::to_string(fill)); }
    void OnTutorial() { log.Add("tutorial"); }
    void OnTargetNotesSet(std::vector<Note>& notes) { log.Add("targetNotesSet " + std::to_string(notes.size())); }
    void OnStarted() { log.Add("playStarted"); }
    void OnEnded() { log.Add("playEnded"); }
    void OnQuestionEnded() { log.Add("questionEnded"); }
    void OnCorrect(const std::string& note) { log.Add("correct " + note); }
    void OnIncorrect(const GameEvents::IncorrectNoteArgs& args);
    void OnNotePressed(const std::string& note) { log.Add("notePressed " + note); }
    Log& log;
    // The list that the last incorrectNotePressed carried.
    const std::vector<Note>* incorrectList = nullptr;
};

// The twelve pitch names in keyboard order, C to B.
const std::vector<std::string>& KeyNames();

// The world: a runtime with a GameManager, an AudioManager, one keyboard and (optionally) the
// training controller, on an in-memory preference store. Stored values are loaded at creation.
class TrainingWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    TrainingWorld();
    void SetUp() override;
    void TearDown() override;

    // Creates the scene on the preference store as it stands and runs its first frame (the stores
    // are loaded then). SetUp stores the accuracy training tutorial as already seen.
    void Build(GameState keyboardState = GameState::AccuracyTraining, bool withTraining = true);
    // Runs frames until the clock has advanced by at least `seconds` (at least one frame).
    void Run(double seconds);
    void Frames(int count = 1);
    // Clicks the key as a touch does: down and up on it, delivered in the next frame.
    void Press(const std::string& name);
    void Enter(GameState state) { game->StartMode(state); }

    kv::Button& Key(const std::string& name) const;
    // A pitch name that is enabled and not one of the question's notes.
    std::string WrongNote() const;
    // The note samples played since log line `from`, as "C4" (the instrument part left out).
    std::vector<std::string> NotesPlayed(size_t from = 0) const;
    // The instruments of the note samples played since log line `from`.
    std::vector<std::string> InstrumentsPlayed(size_t from = 0) const;
    static std::string Text(const std::string& key);
    // Only these notes enabled (after Build; the mode reads the settings when it is entered).
    static void EnableOnly(const std::vector<std::string>& names);

    Log log;
    kvtest::TestWorld world;
    kv::MemoryPreferenceStore& prefs = world.prefs;
    LoggingSoundOutput sound{log};
    NamedClipLoader loader;
    EventListener listener{log};
    std::unique_ptr<kv::Runtime> runtime;
    GameManager* game = nullptr;
    AudioManager* audio = nullptr;
    NoteKeyboard* keyboard = nullptr;
    AccuracyTraining* trainer = nullptr;
    double clock = 0;
    float lastStep = 0;
};

}  // namespace training
