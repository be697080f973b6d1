// Opening a link from the browser: a new tab for web pages, the mail program for mailto:.
#pragma once

#include <string>

#include "host/UriOpener.h"

namespace kv {

class WebUriOpener : public UriOpener {
public:
    // Opens http:, https: and mailto: URIs with window.open in a new browsing context without
    // access back to the app's page; any other scheme (javascript:, file:, ...) is refused with a
    // line on stderr.
    void Open(const std::string& uri) override;
};

}  // namespace kv
