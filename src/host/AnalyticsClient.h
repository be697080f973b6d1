// The analytics service client.
#pragma once

#include <map>
#include <string>

namespace kv {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void ScreenVisit(const std::string& screenName) = 0;
    virtual void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace kv
