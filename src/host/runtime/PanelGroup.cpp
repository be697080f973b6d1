// Panel groups and the alpha, interactable and input-blocking flags they pass to their contents.
#include "host/runtime/PanelGroup.h"

#include <algorithm>
#include <cmath>

#include "host/runtime/DumpFormat.h"

namespace kv {

// Stores a panel's alpha and two input flags, and works out what the enclosing panels add up to
// for an element. The queries walk from the element itself up through its parents: alphas
// multiply, while each flag holds only if no group on the way has it off. Results are computed
// afresh on each call, so a panel's change shows at the next query.
PanelGroup::PanelGroup(std::string name) : Image(std::move(name)) {}

void PanelGroup::SetAlpha(float alpha) {
    // clamp would pass NaN through, since comparisons with NaN are false, so NaN is stored as 0.
    AssignVisible(alpha_, std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f));
}
void PanelGroup::SetInteractable(bool on) { AssignVisible(interactable_, on); }
void PanelGroup::SetBlocksRaycasts(bool on) { AssignVisible(blocksRaycasts_, on); }

void PanelGroup::Describe(std::ostream& out) const {
    Image::Describe(out);
    out << " alpha=" << DumpNumber(alpha_) << " interactable=" << DumpFlag(interactable_)
        << " blocks=" << DumpFlag(blocksRaycasts_);
}

namespace {
template <class F>
bool AllGroups(const Element& element, F&& test) {
    for (const Element* e = &element; e; e = e->parent())
        if (auto* group = dynamic_cast<const PanelGroup*>(e); group && !test(*group)) return false;
    // With no group on the path, the test holds.
    return true;
}
}  // namespace

float EffectiveAlpha(const Element& element) {
    float alpha = 1.0f;
    for (const Element* e = &element; e; e = e->parent())
        if (auto* group = dynamic_cast<const PanelGroup*>(e)) alpha *= group->alpha();
    return alpha;
}

bool IsShown(const Element& element) { return element.activeInHierarchy() && EffectiveAlpha(element) > 0; }

bool GroupsInteractable(const Element& element) {
    return AllGroups(element, [](const PanelGroup& g) { return g.interactable(); });
}

bool GroupsBlockRaycasts(const Element& element) {
    return AllGroups(element, [](const PanelGroup& g) { return g.blocksRaycasts(); });
}

}  // namespace kv
