// Fills its label with the localized text of a key once the table is loaded (before the first frame).
#pragma once

#include <string>

#include "host/runtime/Component.h"

class LocalizedLabel : public kv::Component {
public:
    // The localization key of the label's text.
    std::string key;

    void Start() override;
};
