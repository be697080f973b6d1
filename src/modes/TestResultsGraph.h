// The per-note results of the latest test as animated bars, one column per pitch name, and a total line.
#pragma once

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ListeningComponent.h"
#include "host/runtime/Gradient.h"
#include "host/runtime/Routine.h"

namespace kv {
class Element;
class Image;
class Label;
}  // namespace kv

// Each direct child of graph is one column: a label whose text is its pitch name (a key of
// Stats::recentTestNoteStats), whose first child holds the bar image (its first child) and the
// bar's percentage label (its second child).
class TestResultsGraph : public ListeningComponent {
public:
    kv::Element* graph = nullptr;
    kv::Label* totalAccuracyText = nullptr;
    // Which level the test was and whether it was left, and at which note; only on the screens
    // that say so (none when null).
    kv::Label* testText = nullptr;
    // The screen this graph serves; it refreshes on every entry into it.
    GameManager::GameState myState = GameManager::GameState::Menu;
    // Colour of a bar by its fill, 0 to 1.
    kv::Gradient percentageBarGradient;
    // Seconds a bar takes to reach its share.
    float barChangeTime = 1;

    TestResultsGraph();

    // Fills every column and the total line from the statistics store.
    void SetTestResults();
    static float NormalizePercentage(float f) { return f * 100; }

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnPlayerProfileReset();

private:
    kv::Routine ChangePercentageOverTime(kv::Label* percentageBarText, kv::Image* percentageBarImage, float fromValue,
                                         float toValue, float timeToChange);
    void ShowBar(kv::Label& text, kv::Image& image, float value) const;
    void ShowTest() const;
};
