// The analytics service client.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace kv {

// A parameter value keeps its type on its way to the service: text, or a number as the float it is.
using AnalyticsValue = std::variant<std::string, float>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void ScreenVisit(const std::string& screenName) = 0;
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace kv
