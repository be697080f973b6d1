// Analytics events as JSON lines: {"time": "...Z", "event": name, "parameters": {...}}.
#include "host/sdl/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <string>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "host/storage/FileSystem.h"
#include "host/storage/UnreadableName.h"
#include "host/text/NumberFormat.h"
#include "host/text/PrintableText.h"

namespace kv {

namespace {
constexpr int kNotRegular = -2;
constexpr auto kFilePerms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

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
    int fd = OpenFile(file_);
    if (fd == kNotRegular) fd = MoveAside(file_) ? OpenFile(file_) : -1;
    if (fd < 0) return;
    struct stat info{};
    if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) + line.size() > maxBytes_) {
        ::close(fd);
        fd = Roll() ? OpenFile(file_) : -1;
        if (fd < 0) return;
    }
    const ssize_t written = ::write(fd, line.data(), line.size());
    static_cast<void>(written);
    ::close(fd);
}

int JsonLinesAnalytics::OpenFile(const std::filesystem::path& file) {
    std::error_code error;
    const int fd = OpenRegularFile(file, O_WRONLY | O_APPEND | O_CREAT, kFilePerms, error);
    if (fd < 0) return error == FileError::NotRegular ? kNotRegular : -1;
    ::fchmod(fd, 0600);  // a file left by an older build may be wider
    return fd;
}

bool JsonLinesAnalytics::MoveAside(const std::filesystem::path& file) {
    std::filesystem::path keptAs;
    const auto stem = file.stem().string();
    if (kv::MoveAside(FileSystem::Native(), file, stem, file.extension().string(), keptAs)) return false;
    std::cerr << "keyvora: " << PrintableText(file.string(), 4096) << " was not a regular file; it is kept as "
              << PrintableText(keptAs.string(), 4096) << ".\n";
    return true;
}

// The full file moves over the older one. A folder standing at the older name would keep it
// from moving, and the file would grow without end: such a thing is moved aside first.
bool JsonLinesAnalytics::Roll() {
    const auto older = OlderFile(file_);
    if (::rename(file_.c_str(), older.c_str()) == 0) return true;
    return (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) && MoveAside(older) &&
           ::rename(file_.c_str(), older.c_str()) == 0;
}

}  // namespace kv
