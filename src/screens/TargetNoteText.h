// The prompt label of one mode screen: shows the texts sent to it, with a short fade-in.
#pragma once

#include <string>

#include "core/GameManager.h"
#include "core/ListeningComponent.h"
#include "host/runtime/Routine.h"

namespace kv {
class Label;
}

class TargetNoteText : public ListeningComponent {
public:
    // The label of the element this component is placed on (taken in Awake).
    kv::Label* targetNoteText = nullptr;
    // The screen this label belongs to; it shows texts only while that screen is current.
    GameManager::GameState myState = GameManager::GameState::Menu;
    // Seconds the fade-in takes.
    float textFadeSpeed = 0.33f;
    kv::RoutineHandle textCoroutine;

    TargetNoteText();

    void Awake() override;

    void OnSetTargetNoteTextMessage(const std::string& text);

private:
    // Fades the label from transparent to opaque white, restarting any fade under way.
    void TextFadeToWhite();
};
