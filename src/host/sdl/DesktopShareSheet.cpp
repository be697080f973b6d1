// Clipboard-and-overlay sharing for desktops.
#include "host/sdl/DesktopShareSheet.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "host/runtime/Button.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/runtime/PanelGroup.h"
#include "host/UriOpener.h"

namespace kv {

namespace {

// The element of type T at the path below the root, which the scene must have built.
template <class T>
T& Part(const Element& root, const std::string& path) {
    // A dynamic_cast of null yields null, so a missing element and one of another type both end in
    // the throw below.
    if (auto* found = dynamic_cast<T*>(root.Find(path))) return *found;
    throw std::invalid_argument("share sheet: no element of the needed type at '" + path + "'");
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(UriOpener& uri) : uri_(uri) {}

void DesktopShareSheet::AttachOverlay(Element& root) {
    overlay_ = &Part<PanelGroup>(root, kOverlay);
    title_ = &Part<Label>(root, std::string(kOverlay) + "/Card/Title");
    message_ = &Part<Label>(root, std::string(kOverlay) + "/Card/Message");
    // Both listeners capture this, so the sheet must outlive the buttons' use. The folder is read
    // at the click, so the button opens the one from the latest Share.
    Part<Button>(root, std::string(kOverlay) + "/Card/OpenFolder").onClick.AddListener([this] {
        uri_.Open(FileUri(folder_));
        Hide();
    });
    Part<Button>(root, std::string(kOverlay) + "/Card/Close").onClick.AddListener([this] { Hide(); });
}

void DesktopShareSheet::Share(const ShareRequest& request) {
    // Copied before the overlay check, so the text reaches the clipboard even when no overlay is
    // attached.
    SDL_SetClipboardText(request.text.c_str());
    folder_ = std::filesystem::path(request.filePath).parent_path().string();
    if (!overlay_) return;
    title_->SetText(request.subject);
    // The folder on a line of its own: a whole path is one word too long for the card.
    message_->SetText(Localization::Get("SHARE_SHEET.MESSAGE", request.text,
                                        std::filesystem::path(request.filePath).filename().string(), folder_));
    overlay_->SetActive(true);
}

// False until AttachOverlay has run.
bool DesktopShareSheet::OverlayShown() const { return overlay_ && overlay_->activeSelf(); }

void DesktopShareSheet::Hide() {
    if (overlay_) overlay_->SetActive(false);
}

std::string DesktopShareSheet::FileUri(const std::string& path) {
    std::string uri = "file://";
    for (const unsigned char ch : path) {
        if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~')
            uri += static_cast<char>(ch);
        else
            uri += fmt::format("%{:02X}", ch);
    }
    return uri;
}

}  // namespace kv
