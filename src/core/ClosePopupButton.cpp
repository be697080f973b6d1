// A button that hides one pop-up panel.
#include "core/ClosePopupButton.h"

#include "host/runtime/PanelGroup.h"

void ClosePopupButton::ButtonPressed() {
    if (!cg) return;
    cg->SetAlpha(0);
    cg->SetBlocksRaycasts(false);
}
