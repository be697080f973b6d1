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

    // Adds the (hidden) overlay as the last child of the root, above every screen.
    void AttachOverlay(Element& root);
    void Share(const ShareRequest& request) override;

    bool OverlayShown() const;

    // "file://" URI of a local path, percent-encoded.
    static std::string FileUri(const std::string& path);

private:
    void Hide();

    UriOpener& uri_;
    PanelGroup* overlay_ = nullptr;
    Label* message_ = nullptr;
    std::string folder_;
};

}  // namespace kv
