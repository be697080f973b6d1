// The desktop's analytics client: every event is appended as one JSON line to a local file.
// Nothing is sent over the network.
#pragma once

#include <filesystem>

#include "host/AnalyticsClient.h"

namespace kv {

class JsonLinesAnalytics : public AnalyticsClient {
public:
    // Events go to `file` (the data folder's "analytics.jsonl").
    explicit JsonLinesAnalytics(std::filesystem::path file);

    void ScreenVisit(const std::string& screenName) override;
    void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;

private:
    std::filesystem::path file_;
};

}  // namespace kv
