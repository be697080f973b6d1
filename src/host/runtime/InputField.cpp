// The text input field: focus, editing by code point within the character limit, end of edit.
#include "host/runtime/InputField.h"

#include <algorithm>

#include "host/runtime/DumpFormat.h"
#include "host/runtime/Runtime.h"
#include "host/text/Utf8.h"

namespace kv {

InputField::InputField(std::string name) : Selectable(std::move(name)) {}

void InputField::SetText(std::string text) {
    text = Utf8OneLine(text);
    // The text is cleaned first, so characters that are dropped do not count against the limit.
    if (characterLimit_ > 0) text.resize(Utf8Prefix(text, static_cast<size_t>(characterLimit_)));
    AssignVisible(text_, text);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(limit, 0);
    // Sets the current text again, so that a lower limit cuts it at once.
    SetText(text_);
}

void InputField::SetPlaceholder(std::string text) { AssignVisible(placeholder_, text); }
void InputField::SetFontSize(float points) { AssignVisible(fontSize_, points); }

void InputField::Focus() {
    if (focused_) return;
    AssignVisible(focused_, true);
    AssignVisible(allSelected_, selectAllOnFocus_ && !text_.empty());
    // focused_ is already true here. The router ends the edit of a field focused before, and that
    // field's onEndEdit runs inside this call.
    if (Runtime* r = runtime()) r->input().SetFocus(this);
}

void InputField::InsertText(const std::string& utf8) {
    // One line of valid UTF-8: line breaks, control characters and bytes that are not UTF-8,
    // typed or pasted, are left out.
    std::string typed = Utf8OneLine(utf8);
    // Input that cleans to nothing leaves the text and its selection as they are.
    if (typed.empty()) return;
    const std::string kept = allSelected_ ? std::string() : text_;
    AssignVisible(allSelected_, false);
    if (characterLimit_ > 0) {
        const size_t used = Utf8Length(kept);
        // With limit 5, abc kept and defg typed, used is 3, room is 2 and the text becomes abcde.
        // The comparison keeps the unsigned subtraction from wrapping.
        const size_t room = used < static_cast<size_t>(characterLimit_) ? characterLimit_ - used : 0;
        typed.resize(Utf8Prefix(typed, room));
    }
    AssignVisible(text_, kept + typed);
}

void InputField::Backspace() {
    std::string shorter = text_;
    if (allSelected_)
        shorter.clear();
    else
        Utf8PopBack(shorter);
    AssignVisible(allSelected_, false);
    AssignVisible(text_, shorter);
}

void InputField::EndEdit() {
    AssignVisible(focused_, false);
    AssignVisible(allSelected_, false);
    // Focus is given up before the signal, so a handler sees the field unfocused and may focus it
    // again.
    if (Runtime* r = runtime()) r->input().FocusEnded(this);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerUp(Point position, bool inside) {
    // Read before the base class handles the release, which may change it.
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(position, inside);
    if (wasPressed && inside && IsInteractable()) Focus();
}

void InputField::Describe(std::ostream& out) const {
    Selectable::Describe(out);
    out << " text=" << DumpQuoted(text_);
    if (focused_) out << " focused";
    if (allSelected_) out << " selected";
}

}  // namespace kv
