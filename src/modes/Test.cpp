// The level tests: a stream of single notes over a level's pitch names, answered without feedback, graded at the end.
#include "modes/Test.h"

#include <algorithm>

#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "host/runtime/Clock.h"
#include "host/text/Localization.h"
#include "host/runtime/Random.h"
#include "modes/ModeLifecycle.h"
#include "music/NoteNames.h"
#include "notes/AudioManager.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kPassPercentage = 80;  // a test passes at this share of right answers or more
constexpr int kAllNames = 12;
// The most passes over all twelve names a test plays, whatever length is stored.
constexpr int kMaxPasses = 20;
constexpr float kResultsPause = 1;  // seconds between the last answer and the results

bool InTest() { return ModeLifecycle::InMode(GameState::Testing); }

// Shuffles a small level's stream tries before it keeps the last one.
constexpr int kShuffleAttempts = 100;

bool HasRunOfThree(const std::vector<std::string>& stream) {
    for (size_t i = 2; i < stream.size(); ++i)
        if (stream[i] == stream[i - 1] && stream[i] == stream[i - 2]) return true;
    return false;
}
}  // namespace

Test::Test() {
    Listen(GameEvents::message_startTest, &Test::OnStartTest);
    Listen(GameEvents::gameStateChanged, &Test::OnGameStateChanged);
    Listen(GameEvents::replayTargetNoteButtonPressed, &Test::OnReplayTargetNoteButtonPressed);
    Listen(GameEvents::notePressed, &Test::NotePressed);
    Listen(GameEvents::tutorialEnded, &Test::OnTutorialEnded);
    Listen(GameEvents::helpButtonPressed, &Test::OnHelpButtonPressed);
}

void Test::Awake() { Claim(this); }

const TestArgs& Test::Definition(int level) const {
    return tests[static_cast<size_t>(std::clamp(level, 1, static_cast<int>(tests.size())) - 1)];
}

void Test::OnStartTest(int level) {
    if (tests.empty()) return;
    testLevel = level;
    if (!ModeLifecycle::ShowTutorialOnce(PlayerProfile::firstTimeTesting)) StartMode(Definition(testLevel).uniqueNotes);
    GameEvents::testStarted.Invoke(Definition(testLevel));
}

void Test::OnTutorialEnded(GameState state) {
    if (!ModeLifecycle::OwnTutorialEnded(state, GameState::Testing)) return;
    // The keyboard has opened the keys of the level asked for, so the test plays that level's notes.
    if (waitingForHelp)
        Resume();
    else
        StartMode(Definition(testLevel).uniqueNotes);
}

// The tutorial covers the test: no note and no results come beneath it until it ends.
void Test::OnHelpButtonPressed() {
    if (!InTest()) return;
    StopAllRoutines();
    waitingForHelp = true;
}

// The note being asked sounds again, uncounted; after an answer the test goes on as the pause
// after it would have.
void Test::Resume() {
    waitingForHelp = false;
    if (!isValidating) {
        ReplayTargetNote();
    } else if (playedNotes >= notesToPlay) {
        EndTest();
    } else {
        SetAndPlayTargetNote();
        isValidating = false;
    }
}

int Test::Passes(int uniqueNotes) const {
    if (uniqueNotes < kAllNames) return 2;
    // A stored length beyond reason (a damaged or edited file) must not build a stream of billions.
    return std::clamp(Settings::testLength / kAllNames, 1, kMaxPasses);
}

void Test::StartMode(int uniqueNotes) {
    uniqueNotes = std::clamp(uniqueNotes, 1, kAllNames);
    playedNotes = 0;
    correctNotes = 0;
    notesToPlay = Passes(uniqueNotes) * uniqueNotes;
    GameEvents::message_setProgressBarFillAmount.Invoke(0.0f);
    SendProgress();
    Stats::StartRecentTest(testLevel, notesToPlay);
    isValidating = false;
    waitingForHelp = false;
    noteStream = CreateNoteStream(uniqueNotes);
    SetAndPlayTargetNote();
}

void Test::StopTest() {
    StopAllRoutines();
    waitingForHelp = false;
    if (GameManager::instance->gameState != GameState::EndOfTest) return;
    GameEvents::message_setProgressBarFillAmount.Invoke(0.0f);
    GameEvents::message_setProgressBarText.Invoke("");
}

std::vector<std::string> Test::CreateNoteStream(int uniqueNotes) const {
    uniqueNotes = std::clamp(uniqueNotes, 1, kAllNames);
    return uniqueNotes <= kFewNames ? ShuffledStream(uniqueNotes) : StreamByPasses(uniqueNotes);
}

std::vector<std::string> Test::StreamByPasses(int uniqueNotes) const {
    const auto& names = NoteNames();
    std::vector<std::string> stream;
    std::string last;
    for (int pass = 0; pass < Passes(uniqueNotes); ++pass) {
        std::vector<std::string> pool(names.begin(), names.begin() + uniqueNotes);
        while (!pool.empty()) {
            int at = kv::Random::Range(0, static_cast<int>(pool.size()));
            // One name left that equals the last can only happen with a single name in the level.
            while (pool[static_cast<size_t>(at)] == last && pool.size() > 1)
                at = kv::Random::Range(0, static_cast<int>(pool.size()));
            last = pool[static_cast<size_t>(at)];
            stream.push_back(last);
            pool.erase(pool.begin() + at);
        }
    }
    return stream;
}

std::vector<std::string> Test::ShuffledStream(int uniqueNotes) const {
    const auto& names = NoteNames();
    std::vector<std::string> stream;
    for (int pass = 0; pass < Passes(uniqueNotes); ++pass)
        stream.insert(stream.end(), names.begin(), names.begin() + uniqueNotes);
    // Shuffled again while a name stands three times in a row; with two passes that never happens,
    // and with more it soon stops (a single name can do nothing else).
    for (int attempt = 0; attempt < kShuffleAttempts; ++attempt) {
        for (size_t i = stream.size(); i > 1; --i)
            std::swap(stream[i - 1], stream[static_cast<size_t>(kv::Random::Range(0, static_cast<int>(i)))]);
        if (!HasRunOfThree(stream)) break;
    }
    return stream;
}

std::string Test::CheckNote() const { return noteStream.at(static_cast<size_t>(playedNotes)); }

std::string Test::CheckOctave() const { return targetOctave == "5" ? "4" : "5"; }

Instrument Test::CheckInstrument() const { return AudioManager::instance->GetRandomInstrument(); }

void Test::SetAndPlayTargetNote() {
    targetNote = CheckNote();
    targetOctave = CheckOctave();
    targetInstrument = CheckInstrument();
    GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("MODE.QUESTION.SINGLE_NOTE"));
    GameEvents::playTargetNotesStarted.Invoke();
    playbackStartTime = kv::Clock::time();
    AudioManager::instance->PlayNoteByName(targetInstrument, targetNote + targetOctave);
    ++playedNotes;
    GameEvents::playTargetNotesEnded.Invoke();
}

void Test::ReplayTargetNote() {
    if (targetNote.empty()) return;
    playbackStartTime = kv::Clock::time();
    AudioManager::instance->PlayNoteByName(targetInstrument, targetNote + targetOctave);
}

void Test::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.previousState == GameState::Testing) StopTest();
}

void Test::OnReplayTargetNoteButtonPressed() {
    if (InTest()) ReplayTargetNote();
}

void Test::NotePressed(const std::string& note) {
    // Before the first note of a test (the tutorial, a press left over) there is nothing to answer.
    if (!InTest() || isValidating || playedNotes == 0) return;
    isValidating = true;
    StartRoutine(ValidateNote(note));
    AudioManager::instance->Play(AudioManager::instance->neutralSound);
}

void Test::SendProgress() {
    const int asked = std::min(playedNotes + 1, notesToPlay);
    GameEvents::message_setProgressBarText.Invoke(kv::Localization::Get("MODE.TESTING_PROGRESS") +
                                                  std::to_string(asked) + "/" + std::to_string(notesToPlay));
}

void Test::EndTest() {
    isValidating = false;
    bool leveledUp = false;
    if (Stats::recentTest_percentage >= kPassPercentage && testLevel == PlayerProfile::playerLevel) {
        PlayerProfile::LevelUp();
        leveledUp = true;
    }
    GameEvents::testEnded.Invoke(GameEvents::TestEndedArgs{leveledUp, testLevel});
    GameEvents::modeButtonPressed.Invoke(GameState::EndOfTest);
}

kv::Routine Test::ValidateNote(std::string note) {
    GameEvents::answerGiven.Invoke({GameState::Testing, Note{targetNote, targetOctave}, targetInstrument, note,
                                    note == targetNote, static_cast<float>(kv::Clock::time() - playbackStartTime)});
    // A note counts in the results once it is answered, so a test left halfway shows only its answers.
    ++Stats::recentTestNoteStats[targetNote].totalOccurences;
    if (note == targetNote) {
        ++Stats::recentTestNoteStats[targetNote].correctIdentifications;
        ++correctNotes;
    }
    GameEvents::message_setProgressBarFillAmount.Invoke(static_cast<float>(playedNotes) /
                                                        static_cast<float>(notesToPlay));
    SendProgress();
    Stats::SetRecentTestPercentage(playedNotes, correctNotes);

    if (playedNotes >= notesToPlay) {
        GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("TEST.MESSAGE.LOADING_RESULTS"));
        co_await kv::WaitSeconds{kResultsPause};
        EndTest();
        co_return;
    }
    GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("TEST.MESSAGE.GET_READY"));
    GameEvents::questionEnded.Invoke();
    co_await kv::WaitSeconds{interNoteDelay};
    SetAndPlayTargetNote();
    isValidating = false;
}
