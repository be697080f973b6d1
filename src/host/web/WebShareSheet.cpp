// Sharing through navigator.share, with a download and the clipboard as the fallback.
#include "host/web/WebShareSheet.h"

#include <emscripten/em_js.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/storage/FileSystem.h"

// The bytes are copied out of the wasm heap at once, before anything awaits: the heap may grow
// (and move) before a promise settles. A share the player cancels (AbortError) ends there; any
// other refusal (no user activation left, a type the target rejects) falls back to the download
// and the clipboard. Nothing here may throw into the page.
EM_JS(void, kv_share, (const uint8_t* bytes, size_t length, const char* name, const char* subject, const char* text), {
    try {
        var fileName = UTF8ToString(name);
        var title = UTF8ToString(subject);
        var body = UTF8ToString(text);
        var picture = length > 0 ? HEAPU8.slice(bytes, bytes + length) : null;
        var fallback = function() {
            try {
                if (picture) {
                    var url = URL.createObjectURL(new Blob([picture], {type: "image/png"}));
                    var link = document.createElement("a");
                    link.href = url;
                    link.download = fileName;
                    link.style.display = "none";
                    document.body.appendChild(link);
                    link.click();
                    link.remove();
                    // Revoked only once the browser has had time to start the download.
                    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
                }
                if (navigator.clipboard && navigator.clipboard.writeText)
                    navigator.clipboard.writeText(body).catch(function() {});
            } catch (e) {
            }
        };
        var data = {title: title, text: body};
        if (picture && typeof File === "function")
            data.files = [new File([picture], fileName, {type: "image/png"})];
        var canShare = function(what) {
            try {
                return !!(navigator.share && navigator.canShare && navigator.canShare(what));
            } catch (e) {
                return false;
            }
        };
        // Only the text when there is no picture; the picture only with a browser that takes files.
        var shareable = data.files ? canShare({files: data.files}) : canShare({text: body});
        if (!shareable) {
            fallback();
            return;
        }
        navigator.share(data).catch(function(error) {
            if (!error || error.name !== "AbortError") fallback();
        });
    } catch (e) {
    }
});
EM_JS_DEPS(kv_share, "$UTF8ToString");

namespace kv {

void WebShareSheet::Share(const ShareRequest& request) {
    std::string picture;
    // A picture that cannot be read leaves the text to share on its own.
    if (request.filePath.empty() || FileSystem::Native().ReadFile(request.filePath, picture)) picture.clear();
    kv_share(reinterpret_cast<const uint8_t*>(picture.data()), picture.size(), kDownloadName, request.subject.c_str(),
             request.text.c_str());
}

}  // namespace kv
