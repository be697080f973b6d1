// Analytics events as JSON lines: {"time": "...Z", "event": name, "parameters": {...}}.
#include "host/sdl/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <system_error>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "host/text/NumberFormat.h"

namespace kv {

namespace {
// A number goes in as the shortest decimal of its float, so 2/3 of 100 reads 66.666664, not the
// longer expansion of the double it would widen to (66.66666412353516).
nlohmann::json ToJson(const AnalyticsParameters& parameters) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        if (const auto* number = std::get_if<float>(&value))
            object[key] = std::stod(NumberFormat::Shortest(*number));
        else
            object[key] = std::get<std::string>(value);
    }
    return object;
}

std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)), ms);
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

void JsonLinesAnalytics::ScreenVisit(const std::string& screenName) {
    CustomEvent("screen_visit", {{"screen_name", screenName}});
}

void JsonLinesAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    const nlohmann::json line{{"time", Now()}, {"event", name}, {"parameters", ToJson(parameters)}};
    Append(line.dump() + '\n');
}

std::filesystem::path JsonLinesAnalytics::OlderFile(const std::filesystem::path& file) {
    return file.parent_path() / (file.stem().string() + ".old" + file.extension().string());
}

// A lost event is no reason to disturb the player: failures to write are ignored.
void JsonLinesAnalytics::Append(const std::string& line) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    if (!error && size > 0 && size + line.size() > maxBytes_) std::filesystem::rename(file_, OlderFile(file_), error);
    // Never through a link planted at the name; made readable by the user only.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ::fchmod(fd, 0600);  // a file left by an older build may be wider
    const ssize_t written = ::write(fd, line.data(), line.size());
    static_cast<void>(written);
    ::close(fd);
}

}  // namespace kv
