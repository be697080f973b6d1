// A question over a screen, built alike wherever the app asks one: title, text, keep and confirm.
#pragma once

#include <string>

#include "host/runtime/Button.h"
#include "host/runtime/PanelGroup.h"
#include "screens/ConfirmationPanel.h"

struct ConfirmationView {
    // The colour of an answer that clears what is kept, a translucent red.
    static constexpr kv::Color kConfirmColor{1, 0.42f, 0.42f, 0.45f};

    kv::PanelGroup& panel;
    ConfirmationPanel& question;
    kv::Button& confirm;

    // Adds the hidden panel `name` below `parent`, filling it, with the localized texts of the keys
    // `<keys>.TITLE`, `<keys>.TEXT`, `<keys>.KEEP` and `<keys>.RESET`. Its KeepButton dismisses it;
    // the caller wires what ConfirmButton does. A caller may place its parts anew after this.
    static ConfirmationView Add(kv::Element& parent, const std::string& name, const std::string& keys);
};
