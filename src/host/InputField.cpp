// The text input field: focus, editing by code point within the character limit, end of edit.
#include "host/InputField.h"

#include <algorithm>

#include "host/DumpFormat.h"
#include "host/Runtime.h"
#include "host/Utf8.h"

namespace kv {

// Holds the edited text and keeps its own focus flag in step with the router's focused field. The
// router feeds typed text and backspaces to that field, and EndEdit closes the edit and announces
// the text. Changes to text and focus go through AssignVisible.
InputField::InputField(std::string name) : Selectable(std::move(name)) {}

void InputField::SetText(std::string text) {
    if (characterLimit_ > 0) text.resize(Utf8Prefix(text, static_cast<size_t>(characterLimit_)));
    AssignVisible(text_, text);
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and negative limits become zero. Setting the text again cuts what is
    // already too long.
    characterLimit_ = std::max(limit, 0);
    SetText(text_);
}

void InputField::SetPlaceholder(std::string text) { AssignVisible(placeholder_, text); }
void InputField::SetFontSize(float points) { AssignVisible(fontSize_, points); }

void InputField::Focus() {
    if (focused_) return;
    AssignVisible(focused_, true);
    if (Runtime* r = runtime()) r->input().SetFocus(this);
}

void InputField::InsertText(const std::string& utf8) {
    // One line: line breaks typed or pasted are left out.
    std::string typed;
    // Filtering single bytes cannot damage a longer character, since UTF-8 uses these two values
    // only for the line breaks themselves.
    std::copy_if(utf8.begin(), utf8.end(), std::back_inserter(typed), [](char c) { return c != '\n' && c != '\r'; });
    if (characterLimit_ > 0) {
        const size_t used = Utf8Length(text_);
        // With a limit of 10 and 8 used, room is 2; the comparison keeps the unsigned subtraction
        // from wrapping when the text is already over the limit.
        const size_t room = used < static_cast<size_t>(characterLimit_) ? characterLimit_ - used : 0;
        typed.resize(Utf8Prefix(typed, room));
    }
    if (!typed.empty()) AssignVisible(text_, text_ + typed);
}

void InputField::Backspace() {
    std::string shorter = text_;
    Utf8PopBack(shorter);
    AssignVisible(text_, shorter);
}

void InputField::EndEdit() {
    // Focus is released before the observers run, so one of them may focus this field again
    // without being undone here.
    AssignVisible(focused_, false);
    if (Runtime* r = runtime()) r->input().FocusEnded(this);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerUp(Point position, bool inside) {
    // Read before the base class handles the release, as that call may change it.
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(position, inside);
    if (wasPressed && inside && IsInteractable()) Focus();
}

void InputField::Describe(std::ostream& out) const {
    Selectable::Describe(out);
    out << " text=" << DumpQuoted(text_);
    if (focused_) out << " focused";
}

}  // namespace kv
