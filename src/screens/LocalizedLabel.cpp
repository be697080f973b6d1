// Fills its label with the localized text of a key once the table is loaded (before the first frame).
#include "screens/LocalizedLabel.h"

#include "host/runtime/Label.h"
#include "host/text/Localization.h"

void LocalizedLabel::Start() {
    if (auto* label = dynamic_cast<kv::Label*>(element())) label->SetText(kv::Localization::Get(key));
}
