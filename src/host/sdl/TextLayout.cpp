// Line breaking and placement of coloured text runs.
#include "host/sdl/TextLayout.h"

namespace kv {

namespace {

// Turns coloured runs into lines of words and then into positioned segments, with all widths
// coming from the caller's `measure`. Build cuts the runs into tokens, fills lines greedily word
// by word, lets a lone last word fetch its neighbour, and finally has Place merge the tokens into
// segments by colour. Spaces are held apart until a word follows them, so they never cause a wrap
// or end a line. The step for the lone word has to come after all lines are known, because it
// needs to see where each paragraph ends.
struct Token {
    enum class Kind { Word, Space, Newline };
    Kind kind;
    // Empty for a Newline. A Space token holds a whole stretch of blanks, so several blanks in a
    // row keep their full width.
    std::string text;
    Color color;
};

// Runs are cut separately, so a word whose colour changes midway becomes two Word tokens with no
// Space between them. Only ' ' and '\n' separate; a tab is part of a word.
std::vector<Token> Tokenize(const std::vector<Label::Run>& runs) {
    std::vector<Token> tokens;
    for (const auto& run : runs) {
        size_t i = 0;
        while (i < run.text.size()) {
            const char ch = run.text[i];
            if (ch == '\n') {
                tokens.push_back({Token::Kind::Newline, "", run.color});
                ++i;
                continue;
            }
            const bool space = ch == ' ';
            size_t j = i;
            while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == space) ++j;
            tokens.push_back({space ? Token::Kind::Space : Token::Kind::Word, run.text.substr(i, j - i), run.color});
            i = j;
        }
    }
    return tokens;
}

// Widths are taken of the joined text rather than summed over tokens, so that spacing between
// neighbouring glyphs counts.
std::string Joined(const std::vector<Token>& tokens) {
    std::string s;
    for (const auto& t : tokens) s += t.text;
    return s;
}

void TrimTrailingSpaces(std::vector<Token>& line) {
    while (!line.empty() && line.back().kind == Token::Kind::Space) line.pop_back();
}

size_t WordCount(const std::vector<Token>& line) {
    size_t words = 0;
    for (const auto& t : line) words += t.kind == Token::Kind::Word;
    return words;
}

// A paragraph's last line that holds one word alone takes the word before it along, when the two
// fit the width and the line before keeps a word: "was" joins "A" rather than "A" standing alone.
void KeepLastWordCompany(std::vector<Token>& before, std::vector<Token>& last, int maxWidth,
                         const std::function<int(const std::string&)>& measure) {
    // After trimming, before.back() is a word, which the lines below rely on. Trimming even when
    // nothing moves does no harm, since Build trims each line anyway.
    TrimTrailingSpaces(before);
    if (WordCount(last) != 1 || WordCount(before) < 2) return;
    // Build dropped the blanks at the wrap, so a single one is put back here, in the moved word's
    // colour.
    std::vector<Token> joined{before.back(), {Token::Kind::Space, " ", before.back().color}};
    joined.insert(joined.end(), last.begin(), last.end());
    if (measure(Joined(joined)) > maxWidth) return;
    before.pop_back();
    TrimTrailingSpaces(before);
    last = std::move(joined);
}

TextLayout::Line Place(const std::vector<Token>& tokens, const std::function<int(const std::string&)>& measure) {
    TextLayout::Line line;
    std::string before;
    for (const auto& t : tokens) {
        // Neighbours of equal colour share a segment. A new one starts at the width of all text
        // before it, blanks included.
        if (line.segments.empty() || !(line.segments.back().color == t.color)) {
            line.segments.push_back({"", t.color, measure(before), 0});
        }
        line.segments.back().text += t.text;
        before += t.text;
    }
    for (auto& s : line.segments) s.width = measure(s.text);
    line.width = measure(before);
    return line;
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<Label::Run>& runs, int maxWidth, bool wrap,
                             const std::function<int(const std::string&)>& measure) {
    // Starting with one line means that empty input still yields one empty line.
    std::vector<std::vector<Token>> lines(1);
    std::vector<bool> wrapped{false};  // per line: begun by wrapping, not by "\n" or the start
    std::vector<Token> pendingSpaces;
    for (auto& token : Tokenize(runs)) {
        auto& line = lines.back();
        switch (token.kind) {
            case Token::Kind::Newline:
                pendingSpaces.clear();
                lines.emplace_back();
                wrapped.push_back(false);
                break;
            case Token::Kind::Space:
                pendingSpaces.push_back(std::move(token));
                break;
            case Token::Kind::Word: {
                // The word is tried on a copy together with the blanks before it, so a word that
                // does not fit leaves the line untouched.
                std::vector<Token> candidate = line;
                candidate.insert(candidate.end(), pendingSpaces.begin(), pendingSpaces.end());
                candidate.push_back(token);
                // Blanks wait in pendingSpaces, so a line that is not empty holds a word. Without
                // this test, a too wide first word would leave an empty line above it.
                const bool hasWord = !line.empty();
                if (wrap && hasWord && measure(Joined(candidate)) > maxWidth) {
                    // Growing `lines` may move its elements, so `line` must not be used after
                    // this.
                    lines.push_back({std::move(token)});
                    wrapped.push_back(true);
                } else {
                    line = std::move(candidate);
                }
                pendingSpaces.clear();
                break;
            }
        }
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        const bool endsParagraph = i + 1 == lines.size() || !wrapped[i + 1];
        if (wrapped[i] && endsParagraph) KeepLastWordCompany(lines[i - 1], lines[i], maxWidth, measure);
    }
    TextLayout layout;
    for (auto& tokens : lines) {
        TrimTrailingSpaces(tokens);
        layout.lines.push_back(Place(tokens, measure));
    }
    return layout;
}

}  // namespace kv
