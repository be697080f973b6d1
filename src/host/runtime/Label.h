// A text label, with the colour markup <color=#rrggbbaa>...</color>.
#pragma once

#include <vector>

#include "host/runtime/Color.h"
#include "host/runtime/Element.h"

namespace kv {

class Label : public Element {
public:
    enum class Align { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    // A run of text in one colour, as the markup divides a text.
    struct Run {
        std::string text;
        Color color;
    };

    explicit Label(std::string name);

    Kind kind() const override { return Kind::Label; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const Color& color() const { return color_; }
    void SetColor(const Color& color);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float points);
    bool bold() const { return bold_; }
    void SetBold(bool on);
    Align align() const { return align_; }
    void SetAlign(Align align);
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void SetVerticalAlign(VerticalAlign align);
    bool wrap() const { return wrap_; }
    void SetWrap(bool on);
    // When the wrapped text is taller than the rect, only the last lines that fit are drawn, so a
    // text that keeps growing shows its newest part.
    bool showsLastLines() const { return showsLastLines_; }
    void SetShowsLastLines(bool on);
    // Text inside a colour mark is drawn in the label's own colour on a rounded chip of the mark's
    // colour, which keeps faint marks readable over any background.
    bool marksAsChips() const { return marksAsChips_; }
    void SetMarksAsChips(bool on);
    // Whether colour tags in the text are read as markup; off, the text shows exactly as set
    // (for what the player typed).
    bool markup() const { return markup_; }
    void SetMarkup(bool on);

    // The text split into coloured runs: markup tags set the colour of what they enclose (nested
    // tags stack), text outside any tag has the label's colour, and the tags are not shown.
    // Malformed tags, and every tag of a label without markup, are shown as plain text.
    std::vector<Run> Runs() const;
    // The text without markup.
    std::string PlainText() const;

    void Describe(std::ostream& out) const override;

private:
    std::string text_;
    Color color_;
    float fontSize_ = 24;
    bool bold_ = false;
    Align align_ = Align::Center;
    VerticalAlign verticalAlign_ = VerticalAlign::Middle;
    bool wrap_ = true;
    bool showsLastLines_ = false;
    bool marksAsChips_ = false;
    bool markup_ = true;
};

}  // namespace kv
