// A one-line text input field: a press focuses it, typing edits it, the end of the edit notifies.
#pragma once

#include "host/runtime/Selectable.h"
#include "host/runtime/Signal.h"

namespace kv {

class InputField : public Selectable {
public:
    explicit InputField(std::string name);

    Kind kind() const override { return Kind::InputField; }

    const std::string& text() const { return text_; }
    // Sets the text (valid UTF-8 only, cut to the character limit) without notifying.
    void SetText(std::string text);
    // Maximum number of characters (code points); 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    const std::string& placeholder() const { return placeholder_; }
    void SetPlaceholder(std::string text);
    const Color& textColor() const { return textColor_; }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float points);

    // Whether a press that focuses the field selects all its text, so that typing replaces it
    // and a backspace clears it.
    bool selectAllOnFocus() const { return selectAllOnFocus_; }
    void SetSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
    bool allSelected() const { return allSelected_; }

    bool isFocused() const { return focused_; }
    // Editing, as the runtime delivers it to the focused field.
    void Focus();
    void InsertText(const std::string& utf8);
    void Backspace();
    // Ends the edit (Enter, a press elsewhere, focus lost) and calls onEndEdit with the text.
    void EndEdit();
    Signal<const std::string&> onEndEdit;

    void OnPointerUp(Point position, bool inside) override;
    void Describe(std::ostream& out) const override;

private:
    std::string text_;
    std::string placeholder_;
    const Color textColor_ = Color::FromBytes(255, 255, 255);
    float fontSize_ = 22;
    int characterLimit_ = 0;
    bool focused_ = false;
    bool selectAllOnFocus_ = false;
    bool allSelected_ = false;
};

}  // namespace kv
