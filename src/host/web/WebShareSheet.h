// The browser's share sheet: the Web Share API where the browser has one, a download and the clipboard where not.
#pragma once

#include "host/ShareSheet.h"

namespace kv {

class WebShareSheet : public ShareSheet {
public:
    // The picture at request.filePath (a PNG in the app's file system) and the text go to the Web
    // Share API when the browser can share files. Otherwise the picture is offered as a download
    // named kDownloadName and the text is copied to the clipboard. Without a picture only the text
    // is shared. Returns at once: the browser finishes (or the player cancels) later.
    void Share(const ShareRequest& request) override;

    static constexpr const char* kDownloadName = "keyvora-result.png";
};

}  // namespace kv
