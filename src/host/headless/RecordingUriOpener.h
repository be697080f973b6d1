// Headless URI opener: records every URI the app asked to open.
#pragma once

#include <string>
#include <vector>

#include "host/UriOpener.h"

namespace kv {

class RecordingUriOpener : public UriOpener {
public:
    void Open(const std::string& uri) override { opened_.push_back(uri); }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace kv
