// Parsing and running headless scripts.
#include "host/headless/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

#include "host/storage/FileSystem.h"
#include "host/text/PrintableText.h"
#include "host/runtime/Runtime.h"

namespace kv {

namespace {

// Guards against a typo that would run the app for days of virtual time.
constexpr double kMaxWaitSeconds = 3600;
// The hold step's message spells this bound out as a number, so the two change together.
constexpr double kMaxHoldSeconds = 60;
// Repeated as a number in the message of the frames step.
constexpr long kMaxFrames = 216000;
// Steps within their own caps can still be stacked without end: the whole run has one too.
constexpr double kMaxRunSeconds = 4 * 3600;

// The carriage return is in the set because getline leaves it at the end of a line that ends in CR
// LF; trimming drops it there.
constexpr const char* kSpaces = " \t\r\n\f\v";

// The result is a view into the same characters, so it lives only as long as they do. Text of
// nothing but spaces gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// Splits at runs of spaces, so no word is ever empty. The words are views into the text, and
// PathAndNumber relies on the last one having its exact length in it.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(kSpaces, at)) != std::string_view::npos) {
        // The last word has no space after it, so the search gives npos; the minimum turns that
        // into the end of the text.
        const size_t end = std::min(text.find_first_of(kSpaces, at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be the number: "1.5s" is refused because parsing ends before the "s". The
// conversion also accepts "inf" and "nan", which would slip through or upset the range checks, so
// only finite values pass.
std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "3.0" is refused, since parsing ends at the point, and so is a number too large for a long,
// which comes back as an error.
std::optional<long> WholeNumber(std::string_view word) {
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

using Kind = Script::Step::Kind;

// The match is exact and in lower case, so "Press" is an unknown step.
std::optional<Kind> KindOf(std::string_view word) {
    // A new kind needs a row here, a case in ParseArguments and a case in RunStep; without the row
    // no script can name it.
    static const std::pair<std::string_view, Kind> kKinds[] = {
        {"press", Kind::Press},   {"slide", Kind::Slide},   {"tap", Kind::Tap},   {"down", Kind::Down},
        {"up", Kind::Up},         {"hold", Kind::Hold},     {"key", Kind::Key},   {"wait", Kind::Wait},
        {"frames", Kind::Frames}, {"notice", Kind::Notice}, {"type", Kind::Type}, {"dump", Kind::Dump},
        {"sounds", Kind::Sounds}, {"events", Kind::Events},
    };
    for (const auto& [name, kind] : kKinds)
        if (name == word) return kind;
    return std::nullopt;
}

// An element path and a number after it, into the step's text and seconds; false when either is missing.
bool PathAndNumber(Script::Step& step, std::string_view rest, const std::vector<std::string_view>& words) {
    // The number is the last word. At least two words are needed, so that a lone number is not
    // taken for a path.
    const auto value = words.size() >= 2 ? Number(words.back()) : std::nullopt;
    if (!value) return false;
    // Cuts the number off the end instead of joining words, so a path keeps its inner spaces as
    // written: "My Panel/Slider 3" has 17 characters, the last word takes 1, and the first 16 are
    // trimmed to "My Panel/Slider".
    step.text = Trim(rest.substr(0, rest.find_last_not_of(kSpaces) + 1 - words.back().size()));
    step.seconds = *value;
    return true;
}

// A point of the canvas, as two numbers X and Y, into the step; returns what is wrong, or empty.
std::string CanvasPoint(Script::Step& step, const std::string& name, const std::vector<std::string_view>& words) {
    // The word count is tested first, so neither index is read past the end; a missing word and a
    // bad number give the same message.
    const auto x = words.size() == 2 ? Number(words[0]) : std::nullopt;
    const auto y = words.size() == 2 ? Number(words[1]) : std::nullopt;
    if (!x || !y) return name + " needs two numbers, X and Y";
    // Points on all four edges are accepted. The message writes the canvas size as numbers, so a
    // change of the Runtime constants must be made there too.
    if (*x < 0 || *x > Runtime::kCanvasWidth || *y < 0 || *y > Runtime::kCanvasHeight)
        return name + " point lies outside the canvas (0..400, 0..800)";
    step.point = {static_cast<float>(*x), static_cast<float>(*y)};
    return {};
}

// Fills the step from the text after its keyword; returns what is wrong, or empty.
std::string ParseArguments(Script::Step& step, std::string_view keyword, std::string_view rest) {
    // The caller has trimmed the rest, so an empty rest means that no argument was given.
    const auto words = Words(rest);
    const std::string name(keyword);
    switch (step.kind) {
        case Kind::Press:
            if (rest.empty()) return "press needs an element path";
            // The whole rest is the path, so element names with spaces need no quotes.
            step.text = rest;
            return {};
        case Kind::Slide:
            if (!PathAndNumber(step, rest, words)) return "slide needs an element path and a number, the value";
            return {};
        case Kind::Hold:
            // PathAndNumber must run first, because it fills the seconds that the range test then
            // reads.
            if (!PathAndNumber(step, rest, words) || step.seconds < 0 || step.seconds > kMaxHoldSeconds)
                return "hold needs an element path and a number of seconds from 0 to 60";
            return {};
        case Kind::Type:
            // An empty text is accepted here, unlike an empty path or file name.
            step.text = rest;
            return {};
        case Kind::Dump:
        case Kind::Sounds:
        case Kind::Events:
            if (rest.empty()) return name + " needs a file name";
            step.text = rest;
            return {};
        case Kind::Tap:
        case Kind::Down:
        case Kind::Up:
            return CanvasPoint(step, name, words);
        case Kind::Key: {
            const auto key = words.size() == 1 ? KeyFromName(words[0]) : std::nullopt;
            if (!key) return "key needs one of space, enter, escape, back, a to z, semicolon, apostrophe";
            step.key = *key;
            return {};
        }
        case Kind::Wait: {
            const auto seconds = words.size() == 1 ? Number(words[0]) : std::nullopt;
            if (!seconds || *seconds < 0 || *seconds > kMaxWaitSeconds)
                return "wait needs a number of seconds from 0 to 3600";
            step.seconds = *seconds;
            return {};
        }
        case Kind::Frames: {
            const auto frames = words.size() == 1 ? WholeNumber(words[0]) : std::nullopt;
            if (!frames || *frames < 0 || *frames > kMaxFrames) return "frames needs a whole number from 0 to 216000";
            step.frames = *frames;
            return {};
        }
        case Kind::Notice: {
            const auto notice = words.size() == 1 ? HeadlessHost::NoticeFromName(words[0]) : std::nullopt;
            if (!notice) return "notice needs one of pause, resume, focus-lost, focus-gained, quit";
            step.notice = *notice;
            return {};
        }
    }
    // Each case returns by itself; this only gives the function a value after the switch.
    return {};
}

// Read and write for the owner, read only for group and others: 0644 in octal.
constexpr auto kOutputPerms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                              std::filesystem::perms::group_read | std::filesystem::perms::others_read;

// Follows the rule of the step functions: an empty string means success, any other text is the
// problem to report.
std::string WriteFile(const std::string& path, const std::string& content) {
    if (auto error = WriteRegularFile(path, content, kOutputPerms))
        return "cannot write '" + PrintableText(path) + "': " + error.message();
    return {};
}

// The Try calls return their own problem text, which is passed on unchanged. The other host calls
// report nothing, so their steps count as done.
std::string RunStep(const Script::Step& step, HeadlessHost& host) {
    std::ostringstream out;
    switch (step.kind) {
        case Kind::Press:
            return host.TryPress(step.text);
        case Kind::Slide:
            return host.TrySlide(step.text, static_cast<float>(step.seconds));
        case Kind::Tap:
            host.Tap(step.point.x, step.point.y);
            return {};
        case Kind::Down:
            return host.TryFingerDown(step.point);
        case Kind::Up:
            return host.TryFingerUp(step.point);
        case Kind::Hold:
            return host.TryHold(step.text, step.seconds);
        case Kind::Key:
            host.PressKey(step.key);
            return {};
        case Kind::Wait:
            host.RunSeconds(step.seconds);
            return {};
        case Kind::Frames:
            host.Frames(step.frames);
            return {};
        case Kind::Notice:
            host.Notice(step.notice);
            return {};
        case Kind::Type:
            return host.TryType(step.text);
        case Kind::Dump:
            return WriteFile(step.text, host.Dump());
        // The log is built in memory first and is not cleared by writing, so a later step writes
        // the earlier entries again.
        case Kind::Sounds:
            host.sound().Write(out);
            return WriteFile(step.text, out.str());
        case Kind::Events:
            host.analytics().Write(out);
            return WriteFile(step.text, out.str());
    }
    return {};
}

}  // namespace

std::string Script::Problem::ToString() const { return "script:" + std::to_string(line) + ": " + message; }

// Problems are added to the caller's list, which may already hold some.
Script Script::Parse(std::istream& in, std::vector<Problem>& problems) {
    Script script;
    const size_t problemsBefore = problems.size();
    std::string raw;
    // The count rises in the loop header, so skipped lines are counted too and a reported number
    // matches the line in the script.
    for (int line = 1; std::getline(in, raw); ++line) {
        // This view and those cut from it point into raw and are good only until the next line is
        // read; the step keeps copies.
        const std::string_view text = Trim(raw);
        // A "#" starts a comment only as the first character; further on it belongs to the
        // argument.
        if (text.empty() || text.front() == '#') continue;
        // A keyword alone on its line gives npos, which would make the substr below throw; the
        // text's size gives an empty rest instead.
        const size_t keywordEnd = std::min(text.find_first_of(kSpaces), text.size());
        const std::string_view keyword = text.substr(0, keywordEnd);
        Step step;
        step.line = line;
        const auto kind = KindOf(keyword);
        if (!kind) {
            // Parsing goes on after a bad line, so one pass finds the problems of the whole
            // script.
            problems.push_back({line, "unknown step '" + PrintableText(keyword) + "'"});
            continue;
        }
        step.kind = *kind;
        if (std::string wrong = ParseArguments(step, keyword, Trim(text.substr(keywordEnd))); !wrong.empty()) {
            problems.push_back({line, std::move(wrong)});
            continue;
        }
        script.steps_.push_back(std::move(step));
    }
    // Compares counts because the list may not have been empty at the start. Clearing the steps
    // keeps a script with one bad line from running in part.
    if (problems.size() != problemsBefore) script.steps_.clear();
    return script;
}

std::optional<Script::Problem> Script::Run(HeadlessHost& host) const {
    for (const Step& step : steps_) {
        // Checked before a step, not during it: a wait of 3600 s reached at 14399 s still runs in
        // full, to about 17999 s. Clock the host spent before the script counts too.
        if (host.time() >= kMaxRunSeconds)
            return Problem{step.line, "the run has taken 4 hours of clock, the most a script may run; it stops here"};
        if (std::string wrong = RunStep(step, host); !wrong.empty()) return Problem{step.line, std::move(wrong)};
    }
    return std::nullopt;
}

}  // namespace kv
