// The share button that the end-of-test and statistics screens place with their results.
#include "app/ShareButtonView.h"

#include "app/SceneStyle.h"
#include "outreach/ShareButton.h"

kv::Button& AddShareButton(kv::Element& parent) {
    auto& button = style::AddIconButton(parent, "ShareButton", kShareButtonDiameter, "icons/share.svg");
    auto& share = button.AddComponent<ShareButton>();
    button.onClick.AddListener([&share] { share.ButtonPressed(); });
    return button;
}
