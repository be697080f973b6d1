// Parsing the command line of the keyvora executable.
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "host/text/PrintableText.h"

namespace {

// The whole text as a number of that type (no sign, space or fraction); nothing otherwise.
template <class Number>
std::optional<Number> ParseWhole(const std::string& text) {
    // from_chars skips no leading space and takes no plus sign. The end check refuses trailing
    // text: "12x" yields 12 but stops at the x. A number too large for the type sets the error
    // instead of wrapping.
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits "--name=value" into name and value; other words stay whole.
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
    // Only the first equals sign splits, so "--data=a=b" gives "--data" and "a=b". "--data=" gives
    // an empty value rather than none, which Parse then refuses instead of taking the next word.
    const auto equals = arg.find('=');
    if (arg.rfind("--", 0) != 0 || equals == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// A flag stands alone: with a value, as in "--idle=1", it fails Parse's flag test, is not in
// TakesValue either, and ends as an unknown option.
bool IsFlag(std::string_view name) {
    return name == "--headless" || name == "--idle" || name == "--startup-trace" || name == "--latency-trace";
}

// Each name here needs its own branch in Apply, whose last branch takes whatever is left to be
// --renderer.
bool TakesValue(std::string_view name) {
    return name == "--script" || name == "--seed" || name == "--data" || name == "--screenshot" ||
           name == "--renderer" || name == "--close-after-frames" || name == "--window-screenshot" ||
           name == "--export-history" || name == "--ui-trace";
}

// Stores one option's value; false (with the reason in `error`) when the value is not valid.
bool Apply(AppOptions& options, const std::string& name, const std::string& value, std::string& error) {
    // An option given twice keeps its last value, since each branch overwrites the field.
    if (name == "--script") {
        options.script = value;
    } else if (name == "--data") {
        options.dataDir = value;
    } else if (name == "--screenshot") {
        options.screenshot = value;
    } else if (name == "--export-history") {
        options.exportHistory = value;
    } else if (name == "--window-screenshot") {
        options.windowScreenshot = value;
    } else if (name == "--ui-trace") {
        options.uiTrace = value;
    } else if (name == "--seed") {
        // The test is for a missing number, not for zero, so a seed of 0 is accepted. The unsigned
        // type makes "-1" fail to parse.
        options.seed = ParseWhole<uint64_t>(value);
        if (!options.seed) error = "--seed needs a whole number from 0 up, not '" + kv::PrintableText(value) + "'";
    } else if (name == "--close-after-frames") {
        // Text that does not parse becomes 0, and a negative number, which int does parse, is
        // raised to 0. So "abc", "-3" and "0" all meet the one test below, and 0 is left to mean
        // that the option was not given.
        options.closeAfterFrames = std::max(0, ParseWhole<int>(value).value_or(0));
        if (options.closeAfterFrames == 0)
            error = "--close-after-frames needs a whole number from 1 up, not '" + kv::PrintableText(value) + "'";
    } else {
        options.renderer = kv::RendererKindNamed(value);
        if (!options.renderer)
            error = "--renderer needs software or accelerated, not '" + kv::PrintableText(value) + "'";
    }
    // Success is read from the message itself, and nothing here or in Parse clears it, so the
    // caller of Parse must pass in an empty string.
    return error.empty();
}

// The first option given that only the windowed app takes, or null.
const char* WindowOnlyOption(const AppOptions& options) {
    // The order decides which option a message names when several were given.
    if (options.renderer) return "--renderer";
    if (options.startupTrace) return "--startup-trace";
    if (options.latencyTrace) return "--latency-trace";
    if (!options.uiTrace.empty()) return "--ui-trace";
    if (options.closeAfterFrames > 0) return "--close-after-frames";
    if (!options.windowScreenshot.empty()) return "--window-screenshot";
    return nullptr;
}

}  // namespace

// The text is kept by hand beside the parser: a new option needs its entry in IsFlag or
// TakesValue, its handling, and its lines here.
const char* AppOptions::Usage() {
    return "usage: keyvora [--data DIR] [--seed N] [window options]\n"
           "       keyvora --headless [--idle] [--script FILE] [--seed N] [--data DIR]\n"
           "       keyvora --screenshot FILE.png [--script FILE] [--seed N] [--data DIR]\n"
           "       keyvora --export-history FILE.csv [--data DIR]\n"
           "\n"
           "  --headless         run on the headless host (virtual clock, 1/60 s frames), then quit\n"
           "  --idle             with --headless or --screenshot: run frames only when the window\n"
           "                     would (input, animation, a routine due), the clock moving between\n"
           "  --script FILE      the steps of a headless or screenshot run, one a line\n"
           "  --screenshot FILE  run headless, then render the last frame to FILE as PNG\n"
           "  --seed N           seed the random source with the whole number N\n"
           "  --data DIR         folder of the player's data (else KEYVORA_DATA_DIR); headless runs\n"
           "                     keep preferences in memory without it\n"
           "  --export-history FILE\n"
           "                     write every answer of the history as CSV to FILE, then quit\n"
           "  --help             show this text\n"
           "\n"
           "window options:\n"
           "  --renderer KIND    software or accelerated: the SDL renderer to draw with, instead\n"
           "                     of the automatic choice\n"
           "  --startup-trace    print the start-up milestones, with time stamps, on stderr\n"
           "  --latency-trace    print each press's event time, the frame that takes it, each clip\n"
           "                     played and when its first sound reaches the audio device, on stderr\n"
           "  --ui-trace FILE    write to FILE, as they happen, the shown panels and controls with\n"
           "                     their rects, each click, change and clip played (for tests)\n"
           "  --close-after-frames N\n"
           "                     close the window N frames after the splash, as its close button would\n"
           "  --window-screenshot FILE\n"
           "                     with --close-after-frames: save the window's picture to FILE as PNG\n"
           "                     just before it closes\n";
}

// Works in two passes: the loop reads each word and checks it alone, then the tests below it check
// the combination. Options can therefore come in any order.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, const char* environmentDataDir,
                                            std::string& error) {
    AppOptions options;
    bool headless = false;
    for (size_t i = 0; i < args.size(); ++i) {
        auto [name, value] = SplitOption(args[i]);
        // Help ends the parsing at once, so later words go unchecked: "--help --bogus" shows the
        // help, while "--bogus --help" fails on the first word.
        if (name == "--help" || name == "-h") {
            options.mode = Mode::Help;
            return options;
        }
        if (IsFlag(name) && !value) {
            // Kept aside rather than set as the mode, because a --screenshot before or after it
            // takes precedence.
            if (name == "--headless") headless = true;
            if (name == "--idle") options.idle = true;
            if (name == "--startup-trace") options.startupTrace = true;
            if (name == "--latency-trace") options.latencyTrace = true;
            continue;
        }
        // Plain words that belong to no option end here too.
        if (!TakesValue(name)) {
            error = "unknown option '" + kv::PrintableText(args[i]) + "'";
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            // Moving the index on keeps the loop from reading the value as an option. The word is
            // taken whatever it looks like, even with leading dashes.
            value = args[++i];
        }
        // Catches both "--data=" and an empty separate word. The checks below read an empty path
        // as an option that was not given, so one must not get through.
        if (value->empty()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (!Apply(options, name, *value, error)) return std::nullopt;
    }
    options.mode = !options.screenshot.empty() ? Mode::Screenshot : headless ? Mode::Headless : Mode::Window;
    if (!options.exportHistory.empty()) {
        // The mode is still Window here unless --headless or --screenshot was given, so this must
        // come before the assignment below. An --idle is not tested here but is refused further
        // down, as ExportHistory is neither of the modes it needs.
        if (options.mode != Mode::Window || options.script || options.seed || WindowOnlyOption(options)) {
            error = "--export-history takes no other option than --data";
            return std::nullopt;
        }
        options.mode = Mode::ExportHistory;
    }
    if (options.script && options.mode == Mode::Window) {
        error = "--script needs --headless or --screenshot";
        return std::nullopt;
    }
    if (options.idle && options.mode != Mode::Headless && options.mode != Mode::Screenshot) {
        error = "--idle needs --headless or --screenshot";
        return std::nullopt;
    }
    if (const char* option = WindowOnlyOption(options); option && options.mode != Mode::Window) {
        error = std::string(option) + " is for the windowed app, not --headless or --screenshot";
        return std::nullopt;
    }
    // Comes after the window-only check, so a headless run with this option is told that it
    // belongs to the windowed app.
    if (!options.windowScreenshot.empty() && options.closeAfterFrames == 0) {
        error = "--window-screenshot needs --close-after-frames";
        return std::nullopt;
    }
    // Done last so that --data wins over the environment. A null or empty variable leaves the
    // folder unset, and the null test must come before the first character is read.
    if (!options.dataDir && environmentDataDir && *environmentDataDir) options.dataDir = environmentDataDir;
    return options;
}
