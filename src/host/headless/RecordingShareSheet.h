// Headless share sheet: records every share request instead of opening a sheet.
#pragma once

#include <vector>

#include "host/ShareSheet.h"

namespace kv {

class RecordingShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override { requests_.push_back(request); }
    const std::vector<ShareRequest>& requests() const { return requests_; }

private:
    std::vector<ShareRequest> requests_;
};

}  // namespace kv
