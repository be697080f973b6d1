// Opening a URI with the system (a store page, a folder).
#pragma once

#include <string>

namespace kv {

class UriOpener {
public:
    virtual ~UriOpener() = default;
    virtual void Open(const std::string& uri) = 0;
};

}  // namespace kv
