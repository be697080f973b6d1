// Opens URIs (a store page, a folder) with the system's handler.
#pragma once

#include "host/UriOpener.h"

namespace kv {

class SdlUriOpener : public UriOpener {
public:
    void Open(const std::string& uri) override;
};

}  // namespace kv
