// Opens URIs (a store page, a folder) with the system's handler.
#pragma once

#include <functional>
#include <string>

#include "host/UriOpener.h"

namespace kv {

class SdlUriOpener : public UriOpener {
public:
    // Takes one line saying what could not be opened, and why.
    using Complaint = std::function<void(const std::string& line)>;

    // On a Linux desktop `launcher` (xdg-open, which finds the program for the scheme: a browser,
    // the software centre for appstream://) runs with its own output silenced; when it fails, as
    // when no program handles the URI, `complain` gets one line, from another thread. Elsewhere
    // SDL_OpenURL opens the URI. The default complaint writes the line to stderr.
    explicit SdlUriOpener(std::string launcher = "xdg-open", Complaint complain = {});

    // Returns at once; the launcher is waited for off the frame thread.
    void Open(const std::string& uri) override;

private:
    std::string launcher_;
    Complaint complain_;
};

}  // namespace kv
