// Escape on a desktop and Android's Back key: close what is on top, or leave the mode screen, as its own button would.
#include "screens/BackKey.h"

#include "host/runtime/Button.h"
#include "host/runtime/Input.h"
#include "host/runtime/Key.h"
#include "host/runtime/PanelGroup.h"
#include "screens/TutorialManager.h"

namespace {
bool Pressable(const kv::Button& button) {
    return kv::IsShown(button) && button.IsInteractable() && kv::GroupsBlockRaycasts(button);
}
}  // namespace

void BackKey::Update() {
    if (kv::Input::GetKeyDown(kv::Key::Escape) || kv::Input::GetKeyDown(kv::Key::Back)) GoBack();
}

bool BackKey::GoBack() {
    if (tutorial && tutorial->Showing()) {
        tutorial->Finish();
        return true;
    }
    for (kv::Button* button : buttons) {
        if (!Pressable(*button)) continue;
        button->onClick.Invoke();
        return true;
    }
    return false;
}
