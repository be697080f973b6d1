// Line breaking and placement of coloured text runs.
#include "host/sdl/TextLayout.h"

namespace kv {

namespace {

struct Token {
    enum class Kind { Word, Space, Newline };
    Kind kind;
    std::string text;
    Color color;
};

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

std::string Joined(const std::vector<Token>& tokens) {
    std::string s;
    for (const auto& t : tokens) s += t.text;
    return s;
}

void TrimTrailingSpaces(std::vector<Token>& line) {
    while (!line.empty() && line.back().kind == Token::Kind::Space) line.pop_back();
}

TextLayout::Line Place(const std::vector<Token>& tokens, const std::function<int(const std::string&)>& measure) {
    TextLayout::Line line;
    std::string before;
    for (const auto& t : tokens) {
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
    std::vector<std::vector<Token>> lines(1);
    std::vector<Token> pendingSpaces;
    for (auto& token : Tokenize(runs)) {
        auto& line = lines.back();
        switch (token.kind) {
            case Token::Kind::Newline:
                pendingSpaces.clear();
                lines.emplace_back();
                break;
            case Token::Kind::Space:
                pendingSpaces.push_back(std::move(token));
                break;
            case Token::Kind::Word: {
                std::vector<Token> candidate = line;
                candidate.insert(candidate.end(), pendingSpaces.begin(), pendingSpaces.end());
                candidate.push_back(token);
                const bool hasWord = !line.empty();
                if (wrap && hasWord && measure(Joined(candidate)) > maxWidth) {
                    lines.push_back({std::move(token)});
                } else {
                    line = std::move(candidate);
                }
                pendingSpaces.clear();
                break;
            }
        }
    }
    TextLayout layout;
    for (auto& tokens : lines) {
        TrimTrailingSpaces(tokens);
        layout.lines.push_back(Place(tokens, measure));
    }
    return layout;
}

}  // namespace kv
