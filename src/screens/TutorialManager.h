// The tutorial overlay: shows the current mode's slide show and tells the mode when it has ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "host/runtime/Color.h"
#include "core/ListeningComponent.h"

namespace kv {
class Element;
class Image;
class Label;
class PanelGroup;
}  // namespace kv

class TutorialManager : public ListeningComponent {
public:
    struct TutorialSlide {
        std::string text;   // shown verbatim
        std::string image;  // sprite
    };

    struct Tutorial {
        GameManager::GameState mode = GameManager::GameState::Menu;
        std::string modeName;            // heading, shown verbatim
        std::string modeDescription;     // line under the heading, shown verbatim
        std::string tutorialBackground;  // sprite
        std::vector<TutorialSlide> slides;
    };

    kv::PanelGroup* tutorialCanvasGroup = nullptr;
    // All tutorials, searched in order: the first one of a mode is the one shown.
    std::vector<Tutorial> tutorials;
    // Index of the next slide to show.
    int currentInfoIndex = 0;
    kv::Label* headingText = nullptr;
    kv::Label* descriptionText = nullptr;
    kv::Label* infoText = nullptr;
    kv::Image* background = nullptr;
    kv::Image* tutorialImage = nullptr;
    std::optional<Tutorial> currentTutorial;
    // The next button's arrow, and the word that takes its place on the last slide, where the
    // button starts the mode; the button's colour on the other slides and on the last.
    kv::Element* nextArrow = nullptr;
    kv::Element* startText = nullptr;
    kv::Image* nextButton = nullptr;
    kv::Color nextColor;
    kv::Color startColor;

    TutorialManager();

    // Shows the tutorial of the current state, if there is one.
    void StartTutorial();
    // The next slide, or the end of the tutorial after the last one.
    void ShowNextSlide();
    // Hides the overlay only: no end is reported.
    void HideTutorial();
    // Whether a tutorial is under way.
    bool Showing() const { return currentTutorial.has_value(); }
    // Ends the tutorial under way at once, as a press of Next on its last slide would.
    void Finish();

private:
    void ShowTutorial(const Tutorial& tutorial);
    // Dresses the next button as a start on the last slide, as a next on the others.
    void ShowNextButtonAs(bool start);
    void EndTutorial();
};
