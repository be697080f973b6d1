// The profile overlay: the welcome on the first launch, the name change later, and the profile reset.
#pragma once

#include <string>

#include "core/ListeningComponent.h"

namespace kv {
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

    PlayerProfileManager();

    void OnFirstTimeLaunch();
    void OnPlayerProfileButtonPressed();
    void OnPlayerProfileCloseButtonPressed();
    // Forgets the recent test, gives a new player's profile, plays the neutral sound, raises
    // playerProfileReset. The overlay stays open and the field keeps its text.
    void OnPlayerProfileResetButtonPressed();
    // The field's end of edit: stores the name as entered (the default name when empty), unsaved.
    void OnEndEdit(const std::string& s);

    // Shows the overlay with the welcome texts and the default name, or the update texts and the stored name.
    void Show(bool firstTime);
    // Hides the overlay; the first launch is over.
    void Hide();
};
