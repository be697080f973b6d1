// Clipboard-and-overlay sharing for desktops.
#include "host/sdl/DesktopShareSheet.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>

#include <fmt/format.h>

#include "host/Button.h"
#include "host/Label.h"
#include "host/PanelGroup.h"
#include "host/UriOpener.h"

namespace kv {

namespace {

constexpr Color kCardColor = Color::FromBytes(24, 44, 118);
constexpr Color kPrimaryColor = Color::FromBytes(255, 150, 40);
constexpr Color kSecondaryColor = Color::FromBytes(255, 255, 255, 40);

Button& AddButton(Element& parent, const std::string& name, const std::string& text, const Color& color,
                  float x, float width) {
    auto& button = parent.AddChild<Button>(name);
    button.SetLayout(RectLayout::Absolute(x, 262, width, 52));
    button.SetColor(color);
    button.SetCornerRadius(14);
    auto& label = button.AddChild<Label>("Text");
    label.SetText(text);
    label.SetFontSize(19);
    label.SetBold(true);
    return button;
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(UriOpener& uri) : uri_(uri) {}

void DesktopShareSheet::AttachOverlay(Element& root) {
    overlay_ = &root.AddChild<PanelGroup>("ShareSheetOverlay");
    overlay_->SetColor(Color{0, 0, 0, 0.6f});
    overlay_->SetActive(false);

    auto& card = overlay_->AddChild<Image>("Card");
    card.SetLayout(RectLayout::Centered({0.5f, 0.5f}, 352, 334));
    card.SetColor(kCardColor);
    card.SetCornerRadius(22);

    auto& title = card.AddChild<Label>("Title");
    title.SetLayout(RectLayout::Absolute(20, 18, 312, 40));
    title.SetFontSize(24);
    title.SetBold(true);

    message_ = &card.AddChild<Label>("Message");
    message_->SetLayout(RectLayout::Absolute(20, 64, 312, 186));
    message_->SetFontSize(15);
    message_->SetAlign(Label::Align::Left);
    message_->SetVerticalAlign(Label::VerticalAlign::Top);
    message_->SetColor(Color{1, 1, 1, 0.9f});

    AddButton(card, "OpenFolder", "Open folder", kPrimaryColor, 20, 180).onClick.AddListener([this] {
        uri_.Open(FileUri(folder_));
        Hide();
    });
    AddButton(card, "Close", "Close", kSecondaryColor, 212, 120).onClick.AddListener([this] { Hide(); });
}

void DesktopShareSheet::Share(const ShareRequest& request) {
    SDL_SetClipboardText(request.text.c_str());
    folder_ = std::filesystem::path(request.filePath).parent_path().string();
    if (!overlay_) return;
    if (auto* title = dynamic_cast<Label*>(overlay_->Find("Card/Title"))) title->SetText(request.subject);
    // The folder on a line of its own: a whole path is one word too long for the card.
    message_->SetText(fmt::format("Copied to the clipboard:\n{}\n\nThe picture {} is saved in\n{}", request.text,
                                  std::filesystem::path(request.filePath).filename().string(), folder_));
    overlay_->SetActive(true);
}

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
