// The tutorial overlay: shows the current mode's slide show and tells the mode when it has ended.
#include "screens/TutorialManager.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "notes/AudioManager.h"

// Runs one slide show over the current mode: a message or the help button finds the tutorial by
// game state, copies it into currentTutorial and shows the first slide, and each further press
// moves on. currentInfoIndex stands one past the slide on view, so the press after the last slide
// ends the show. A set currentTutorial marks a show under way, and it is emptied only after the
// end has been reported.
TutorialManager::TutorialManager() {
    Listen(GameEvents::message_showTutorial, &TutorialManager::StartTutorial);
    Listen(GameEvents::tutorialNextButtonPressed, &TutorialManager::ShowNextSlide);
    // The help button asks for the same tutorial over a mode under way.
    Listen(GameEvents::helpButtonPressed, &TutorialManager::StartTutorial);
}

void TutorialManager::StartTutorial() {
    const auto state = GameManager::instance->gameState;
    const auto found = std::ranges::find_if(tutorials, [state](const Tutorial& t) { return t.mode == state; });
    // A mode without a tutorial gets no tutorialEnded from here either.
    if (found == tutorials.end()) return;
    currentTutorial = *found;
    ShowTutorial(*currentTutorial);
    // This also plays the neutral sound, and it ends a tutorial that has no slides at once.
    ShowNextSlide();
}

void TutorialManager::ShowTutorial(const Tutorial& tutorial) {
    tutorialCanvasGroup->SetAlpha(1);
    tutorialCanvasGroup->SetInteractable(true);
    tutorialCanvasGroup->SetBlocksRaycasts(true);
    currentInfoIndex = 0;
    descriptionText->SetText(tutorial.modeDescription);
    headingText->SetText(tutorial.modeName);
    background->SetSprite(tutorial.tutorialBackground);
}

void TutorialManager::ShowNextSlide() {
    if (!currentTutorial) return;
    AudioManager::instance->Play(AudioManager::instance->neutralSound);
    const auto& slides = currentTutorial->slides;
    const int count = static_cast<int>(slides.size());
    if (currentInfoIndex >= count) {
        EndTutorial();
        return;
    }
    const auto& slide = slides[currentInfoIndex];
    tutorialImage->SetSprite(slide.image);
    infoText->SetText(std::to_string(currentInfoIndex + 1) + "/" + std::to_string(count) + " - " + slide.text);
    ++currentInfoIndex;
    // The index has already moved on: with 3 slides, showing the third raises it from 2 to 3,
    // which equals the count.
    ShowNextButtonAs(currentInfoIndex == count);
}

void TutorialManager::ShowNextButtonAs(bool start) {
    if (nextArrow) nextArrow->SetActive(!start);
    if (startText) startText->SetActive(start);
    if (nextButton) nextButton->SetColor(start ? startColor : nextColor);
}

void TutorialManager::Finish() {
    if (!currentTutorial) return;
    // An index equal to the count sends ShowNextSlide straight into its ending branch, with the
    // same sound and report as a press.
    currentInfoIndex = static_cast<int>(currentTutorial->slides.size());
    ShowNextSlide();
}

void TutorialManager::EndTutorial() {
    HideTutorial();
    GameEvents::tutorialEnded.Invoke(currentTutorial->mode);
    // The reset comes last because the report above reads the mode from currentTutorial.
    currentTutorial.reset();
}

void TutorialManager::HideTutorial() {
    tutorialCanvasGroup->SetAlpha(0);
    tutorialCanvasGroup->SetInteractable(false);
    tutorialCanvasGroup->SetBlocksRaycasts(false);
}
