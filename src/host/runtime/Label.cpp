// Label properties and the colour markup that divides its text into runs.
#include "host/runtime/Label.h"

#include "host/runtime/DumpFormat.h"

namespace kv {

namespace {
constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

// An opening tag at the start of `text`: its length and colour, or 0.
size_t OpeningTag(std::string_view text, Color& color) {
    if (!text.starts_with(kOpenPrefix)) return 0;
    const size_t end = text.find('>');
    if (end == std::string_view::npos) return 0;
    const auto parsed = Color::FromHex(text.substr(kOpenPrefix.size(), end - kOpenPrefix.size()));
    if (!parsed) return 0;
    color = *parsed;
    return end + 1;
}

void Append(std::vector<Label::Run>& runs, std::string_view text, const Color& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), color});
}
}  // namespace

Label::Label(std::string name) : Element(std::move(name)) {}

void Label::SetText(std::string text) { AssignVisible(text_, text); }
void Label::SetColor(const Color& color) { AssignVisible(color_, color); }
void Label::SetFontSize(float points) { AssignVisible(fontSize_, points); }
void Label::SetBold(bool on) { AssignVisible(bold_, on); }
void Label::SetAlign(Align align) { AssignVisible(align_, align); }
void Label::SetVerticalAlign(VerticalAlign align) { AssignVisible(verticalAlign_, align); }
void Label::SetWrap(bool on) { AssignVisible(wrap_, on); }
void Label::SetShowsLastLines(bool on) { AssignVisible(showsLastLines_, on); }
void Label::SetMarksAsChips(bool on) { AssignVisible(marksAsChips_, on); }
void Label::SetMarkup(bool on) { AssignVisible(markup_, on); }

std::vector<Label::Run> Label::Runs() const {
    if (!markup_) {
        std::vector<Run> runs;
        Append(runs, text_, color_);
        return runs;
    }
    // Split into tags and plain text, then pair each closing tag with the latest open one; a tag
    // left without its partner is malformed and shows as text.
    struct Token {
        std::string_view text;
        Color color;
        enum { Plain, Open, Close } kind = Plain;
    };
    std::vector<Token> tokens;
    std::vector<size_t> open;
    const std::string_view all = text_;
    size_t plainStart = 0;
    for (size_t i = 0; i < all.size();) {
        Color tagColor;
        size_t length = OpeningTag(all.substr(i), tagColor);
        const bool closing = length == 0 && all.substr(i).starts_with(kClose);
        if (closing) length = kClose.size();
        if (length == 0) {
            ++i;
            continue;
        }
        if (i > plainStart) tokens.push_back({all.substr(plainStart, i - plainStart), color_});
        tokens.push_back({all.substr(i, length), tagColor, closing ? Token::Close : Token::Open});
        if (!closing) {
            open.push_back(tokens.size() - 1);
        } else if (!open.empty()) {
            open.pop_back();
        } else {
            tokens.back().kind = Token::Plain;
        }
        i += length;
        plainStart = i;
    }
    if (plainStart < all.size()) tokens.push_back({all.substr(plainStart), color_});
    for (size_t index : open) tokens[index].kind = Token::Plain;

    // Tag colours keep the label's own alpha as a factor, so fading the label fades them too.
    std::vector<Run> runs;
    std::vector<Color> stack{color_};
    for (const Token& token : tokens) {
        if (token.kind == Token::Open) {
            Color c = token.color;
            c.a *= color_.a;
            stack.push_back(c);
        } else if (token.kind == Token::Close) {
            stack.pop_back();
        } else {
            Append(runs, token.text, stack.back());
        }
    }
    return runs;
}

std::string Label::PlainText() const {
    std::string out;
    for (const Run& run : Runs()) out += run.text;
    return out;
}

void Label::Describe(std::ostream& out) const {
    Element::Describe(out);
    out << " text=" << DumpQuoted(text_) << " color=" << color_.Hex();
}

}  // namespace kv
