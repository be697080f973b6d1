// The profile overlay: the welcome on the first launch, the name change later, and the profile reset.
#pragma once

#include <string>

#include "core/ListeningComponent.h"

namespace kv {
class Element;
class InputField;
class Label;
class PanelGroup;
}  // namespace kv

class PlayerProfileManager : public ListeningComponent {
public:
    kv::PanelGroup* cg = nullptr;
    kv::Label* headingText = nullptr;
    kv::Label* subHeadingText = nullptr;
    kv::InputField* playerNameField = nullptr;
    // The welcome's own button, which ends it as the close button does, and the reset button,
    // which a first launch has no use for: each shown only by its own kind of visit.
    kv::Element* startButton = nullptr;
    kv::Element* resetButton = nullptr;

    PlayerProfileManager();

    void OnFirstTimeLaunch();
    void OnPlayerProfileButtonPressed();
    void OnPlayerProfileCloseButtonPressed();
    // Forgets the recent test, gives a new player's profile, plays the neutral sound, raises
    // playerProfileReset. The overlay stays open and its field shows the new name.
    void OnPlayerProfileResetButtonPressed();
    // The field's end of edit: stores the name as entered (the default name when empty), unsaved.
    void OnEndEdit(const std::string& s);

    // Shows the overlay with the welcome texts, the default name and the start button, or the
    // update texts, the stored name and the reset button.
    void Show(bool firstTime);
    // Hides the overlay; the first launch is over.
    void Hide();
};
