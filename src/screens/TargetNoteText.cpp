// The prompt label of one mode screen: shows the texts sent to it, with a short fade-in.
#include "screens/TargetNoteText.h"

#include "core/GameEvents.h"
#include "host/runtime/Element.h"
#include "host/runtime/Label.h"
#include "host/runtime/Tween.h"

// A text that arrives by message is written only if Awake found a label on the element and the
// game is in this label's own state; each accepted text then restarts the fade from transparent.
void TargetNoteText::Awake() { targetNoteText = dynamic_cast<kv::Label*>(element()); }

TargetNoteText::TargetNoteText() {
    Listen(GameEvents::message_setTargetNoteText, &TargetNoteText::OnSetTargetNoteTextMessage);
}

void TargetNoteText::OnSetTargetNoteTextMessage(const std::string& text) {
    if (!targetNoteText || myState != GameManager::instance->gameState) return;
    targetNoteText->SetText(text);
    TextFadeToWhite();
}

void TargetNoteText::TextFadeToWhite() {
    // Two fades at once would both set the label's colour, so the earlier one is stopped before
    // its handle is overwritten.
    if (textCoroutine) StopRoutine(textCoroutine);
    kv::Label* label = targetNoteText;
    textCoroutine = StartRoutine(kv::ChangeColorOverTime(kv::Color{1, 1, 1, 0}, kv::Color{1, 1, 1, 1}, textFadeSpeed,
                                                         [label](kv::Color color) { label->SetColor(color); }));
}
