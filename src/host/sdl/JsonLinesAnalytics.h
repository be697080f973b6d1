// The desktop's analytics client: every event is appended as one JSON line to a local file.
// Nothing is sent over the network.
#pragma once

#include <cstdint>
#include <filesystem>

#include "host/AnalyticsClient.h"

namespace kv {

class JsonLinesAnalytics : public AnalyticsClient {
public:
    // Past this size a file is full: about 1 MB, some ten thousand events.
    static constexpr std::uintmax_t kDefaultMaxBytes = 1u << 20;

    // Events go to `file` (the data folder's "analytics.jsonl"), readable by the user only. A line
    // that would take it past `maxBytes` first moves it over the one older file ("analytics.old.jsonl"
    // beside it), so the two together never hold much more than twice that. A folder, link, FIFO
    // or device at the file's name, or a folder at the older one, is moved aside as it is
    // ("analytics.unreadable-<time>.jsonl", stderr says so) and a new file begins.
    explicit JsonLinesAnalytics(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes);

    void ScreenVisit(const std::string& screenName) override;
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    // The older file that a full one rolls over to.
    static std::filesystem::path OlderFile(const std::filesystem::path& file);

private:
    void Append(const std::string& line);
    // The file opened to append, -1 on failure, or -2 when something else than a regular file stands there.
    static int OpenFile(const std::filesystem::path& file);
    static bool MoveAside(const std::filesystem::path& file);
    bool Roll();

    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
};

}  // namespace kv
