// The system's share sheet.
#pragma once

#include <string>

namespace kv {

struct ShareRequest {
    std::string filePath;
    std::string subject;
    std::string text;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

}  // namespace kv
