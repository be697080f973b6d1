// A question over a screen that must be answered before anything beneath it takes a press again.
#include "screens/ConfirmationPanel.h"

#include "host/runtime/PanelGroup.h"

void ConfirmationPanel::Ask() {
    panel->SetAlpha(1);
    panel->SetBlocksRaycasts(true);
}

void ConfirmationPanel::Dismiss() {
    panel->SetAlpha(0);
    panel->SetBlocksRaycasts(false);
}
