// The event bus: one static holder per event of the app, and the records some events carry.
#pragma once

#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/RatingChoice.h"
#include "music/Instrument.h"
#include "music/Note.h"
#include "music/TestArgs.h"

// How a component takes part: it derives from ListeningComponent and lists its handlers once, in
// its constructor; they are added while it is active and removed when it is not:
//
//   Foo::Foo() { Listen(GameEvents::gameStateChanged, &Foo::OnGameStateChanged); }
//   void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
//
// A handler's parameter type is exactly the holder's argument type (see each holder below).
// Raising: GameEvents::notePressed.Invoke("E"); every handler runs before Invoke returns.
class GameEvents {
public:
    GameEvents() = delete;

    struct GameStateChangedArgs {
        GameManager::GameState previousState;
        GameManager::GameState newState;
    };

    struct IncorrectNoteArgs {
        std::string pressedNote;          // pitch name without octave, as "C#"
        std::vector<Note>& correctNotes;  // the question's own list of target notes
    };

    // One answer in accuracy training, a level test or speed training. A wrong answer to a
    // question of several notes counts against its first note.
    struct AnswerArgs {
        GameManager::GameState mode;
        Note asked;             // the note asked; in speed training the note that was tapped
        Instrument instrument;  // what the asked note was played on
        std::string answered;   // pitch name pressed; empty for a tap in speed training
        bool correct;
        float responseSeconds;  // from the start of the note (its latest playback) to the answer
    };

    // A level's notes to practise in accuracy training, for one visit.
    struct PractiseArgs {
        int level;                       // the level test they belong to, 1 and up
        std::vector<std::string> notes;  // its pitch names, as "C#"
    };

    struct TestEndedArgs {
        bool leveledUp;  // this test raised the player's level
        int testLevel;   // the level of the test that has just ended, 1 and up
    };

    static constinit inline GameEvent<> shareButtonPressed;
    static constinit inline GameEvent<> playerProfileButtonPressed;
    static constinit inline GameEvent<> playerProfileCloseButtonPressed;
    static constinit inline GameEvent<> playerProfileResetButtonPressed;
    static constinit inline GameEvent<> statsResetButtonPressed;
    static constinit inline GameEvent<> answerHistoryClearButtonPressed;
    static constinit inline GameEvent<> insightButtonPressed;
    static constinit inline GameEvent<> tutorialNextButtonPressed;
    static constinit inline GameEvent<> replayTargetNoteButtonPressed;
    static constinit inline GameEvent<> freeplayInstrumentButtonPressed;
    static constinit inline GameEvent<GameManager::GameState> modeButtonPressed;
    static constinit inline GameEvent<const std::string&> notePressed;         // pitch name of the key
    static constinit inline GameEvent<const std::string&> correctNotePressed;  // pitch name of the key
    // The question's own list of target notes, just emptied and about to be refilled.
    static constinit inline GameEvent<std::vector<Note>&> targetNotesSet;
    static constinit inline GameEvent<RatingChoice> ratingButtonPressed;
    static constinit inline GameEvent<> testSelectButtonPressed;
    static constinit inline GameEvent<> helpButtonPressed;
    static constinit inline GameEvent<int> lockedLevelPressed;  // the level not reached yet
    static constinit inline GameEvent<const IncorrectNoteArgs&> incorrectNotePressed;
    static constinit inline GameEvent<> firstTimeLaunch;
    static constinit inline GameEvent<const GameStateChangedArgs&> gameStateChanged;
    static constinit inline GameEvent<GameManager::GameState> tutorialEnded;  // the tutorial's mode
    static constinit inline GameEvent<> playTargetNotesStarted;
    static constinit inline GameEvent<> playTargetNotesEnded;
    static constinit inline GameEvent<> questionEnded;
    static constinit inline GameEvent<const TestArgs&> testStarted;
    static constinit inline GameEvent<const TestEndedArgs&> testEnded;
    static constinit inline GameEvent<const AnswerArgs&> answerGiven;
    static constinit inline GameEvent<> playerNameChanged;
    static constinit inline GameEvent<> playerLevelChanged;
    static constinit inline GameEvent<> playerProfileReset;
    static constinit inline GameEvent<float> message_setProgressBarFillAmount;  // 0 to 1
    static constinit inline GameEvent<const std::string&> message_setProgressBarText;
    static constinit inline GameEvent<const std::string&> message_setTargetNoteText;
    static constinit inline GameEvent<> message_showTutorial;
    static constinit inline GameEvent<> message_showRatingPopup;
    static constinit inline GameEvent<int> message_startTest;  // test level, 1 and up
    static constinit inline GameEvent<const PractiseArgs&> message_practiseLevel;
    // The pitch names whose keys daily training opens; every other key of its keyboard is shut.
    static constinit inline GameEvent<const std::vector<std::string>&> message_openDailyKeys;

    // Drops every handler of every holder (a fresh test world).
    static void ClearAll();
};
