// The share sheet of a desktop, which has no system one: the text goes to the clipboard and a small
// overlay names the saved picture and offers to open its folder. A phone build puts its system
// share sheet behind the same kv::ShareSheet interface instead.
#pragma once

#include "host/ShareSheet.h"

namespace kv {

class Element;
class Label;
class PanelGroup;
class UriOpener;

class DesktopShareSheet : public ShareSheet {
public:
    explicit DesktopShareSheet(UriOpener& uri);

    // The overlay the scene built for it (its panel "ShareSheetOverlay", with "Card/Title",
    // "Card/Message" and the buttons "Card/OpenFolder" and "Card/Close"), which it fills, shows
    // and answers; throws std::invalid_argument naming a part the scene lacks.
    void AttachOverlay(Element& root);
    void Share(const ShareRequest& request) override;

    bool OverlayShown() const;

    // "file://" URI of a local path, percent-encoded.
    static std::string FileUri(const std::string& path);

private:
    void Hide();

    UriOpener& uri_;
    static constexpr const char* kOverlay = "ShareSheetOverlay";

    PanelGroup* overlay_ = nullptr;
    Label* title_ = nullptr;
    Label* message_ = nullptr;
    std::string folder_;
};

}  // namespace kv
