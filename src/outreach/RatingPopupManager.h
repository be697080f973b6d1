// The rating prompt's overlay: shown when asked, hidden by any answer.
#pragma once

#include "core/RatingChoice.h"
#include "core/ListeningComponent.h"

namespace kv {
class PanelGroup;
}

class RatingPopupManager : public ListeningComponent {
public:
    // The overlay; set in the scene.
    kv::PanelGroup* cg = nullptr;

    RatingPopupManager();

    // Opaque, and takes every touch.
    void Show();

private:
    void OnRatingButtonPressed(RatingChoice choice);
};
