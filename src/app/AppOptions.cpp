// Parsing the command line of the keyvora executable.
#include "app/AppOptions.h"

#include <charconv>
#include <string_view>

#include "host/PrintableText.h"

namespace {

std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits "--name=value" into name and value; other words stay whole.
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
    const auto equals = arg.find('=');
    if (arg.rfind("--", 0) != 0 || equals == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, equals), arg.substr(equals + 1)};
}

bool TakesValue(std::string_view name) {
    return name == "--script" || name == "--seed" || name == "--data" || name == "--screenshot";
}

}  // namespace

const char* AppOptions::Usage() {
    return "usage: keyvora [--data DIR] [--seed N]\n"
           "       keyvora --headless [--script FILE] [--seed N] [--data DIR]\n"
           "       keyvora --screenshot FILE.png [--script FILE] [--seed N] [--data DIR]\n"
           "\n"
           "  --headless         run on the headless host (virtual clock, 1/60 s frames), then quit\n"
           "  --script FILE      the steps of a headless or screenshot run, one a line\n"
           "  --screenshot FILE  run headless, then render the last frame to FILE as PNG\n"
           "  --seed N           seed the random source with the whole number N\n"
           "  --data DIR         folder of the player's data (else KEYVORA_DATA_DIR); headless runs\n"
           "                     keep preferences in memory without it\n"
           "  --help             show this text\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, const char* environmentDataDir,
                                            std::string& error) {
    AppOptions options;
    bool headless = false;
    bool screenshot = false;
    for (size_t i = 0; i < args.size(); ++i) {
        auto [name, value] = SplitOption(args[i]);
        if (name == "--help" || name == "-h") {
            options.mode = Mode::Help;
            return options;
        }
        if (name == "--headless" && !value) {
            headless = true;
            continue;
        }
        if (!TakesValue(name)) {
            error = "unknown option '" + kv::PrintableText(args[i]) + "'";
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        if (value->empty()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (name == "--script") {
            options.script = *value;
        } else if (name == "--data") {
            options.dataDir = *value;
        } else if (name == "--screenshot") {
            screenshot = true;
            options.screenshot = *value;
        } else if (auto seed = ParseSeed(*value)) {
            options.seed = seed;
        } else {
            error = "--seed needs a whole number from 0 up, not '" + kv::PrintableText(*value) + "'";
            return std::nullopt;
        }
    }
    options.mode = screenshot ? Mode::Screenshot : headless ? Mode::Headless : Mode::Window;
    if (options.script && options.mode == Mode::Window) {
        error = "--script needs --headless or --screenshot";
        return std::nullopt;
    }
    if (!options.dataDir && environmentDataDir && *environmentDataDir) options.dataDir = environmentDataDir;
    return options;
}
