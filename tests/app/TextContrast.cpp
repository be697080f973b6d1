// The contrast of each text on view against what the renderer draws behind it.
#include "TextContrast.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "Contrast.h"
#include "host/runtime/InputField.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Runtime.h"
#include "host/sdl/RendererStyle.h"
#include "host/sdl/SdlApp.h"

namespace {

constexpr int kWidth = static_cast<int>(kv::Runtime::kCanvasWidth);
constexpr int kHeight = static_cast<int>(kv::Runtime::kCanvasHeight);

// One text on view: what colours it draws, over what it draws them.
struct Shown {
    size_t order;  // its place among the texts, in the tree's order
    kv::Element* element;
    std::string text;
    float points;
    bool bold;
    // The colours of its letters, and for each the colour of the chip beneath them (none: alpha 0).
    std::vector<std::pair<kv::Color, kv::Color>> inks;
};

kv::Color Faded(kv::Color c, float alpha) {
    c.a *= alpha;
    return c;
}

Shown OfLabel(kv::Label& label) {
    Shown shown{0, &label, label.PlainText(), label.fontSize(), label.bold(), {}};
    const float alpha = kv::EffectiveAlpha(label);
    for (const auto& run : label.Runs()) {
        if (run.text.empty()) continue;
        const bool chip = label.marksAsChips() && !(run.color == label.color());
        shown.inks.emplace_back(Faded(chip ? label.color() : run.color, alpha),
                                chip ? Faded(run.color, alpha) : kv::Color{0, 0, 0, 0});
    }
    return shown;
}

Shown OfField(kv::InputField& field) {
    const bool empty = field.text().empty();
    const float alpha = kv::EffectiveAlpha(field) * (empty ? kv::RendererStyle{}.placeholderAlpha : 1.0f);
    return {0,
            &field,
            empty ? field.placeholder() : field.text(),
            field.fontSize(),
            false,
            {{Faded(field.textColor(), alpha), kv::Color{0, 0, 0, 0}}}};
}

// Every element's place in the order the renderer draws them: a parent before its children, and
// each child before the next.
using DrawOrder = std::unordered_map<const kv::Element*, size_t>;
void Number(const kv::Element& element, DrawOrder& order) {
    order.emplace(&element, order.size());
    for (size_t i = 0; i < element.childCount(); ++i) Number(*element.child(i), order);
}

bool Encloses(const kv::Element* outer, const kv::Element& inner) {
    for (const kv::Element* e = &inner; e; e = e->parent())
        if (e == outer) return true;
    return false;
}

// A text under an overlay or a veil (a popup, the welcome, a tutorial, a question) is not on view:
// what takes the presses at its centre is drawn after it, does not enclose it, and is a panel or a
// picture (a black key's touch strips, plain elements, lie over its name but paint nothing).
bool Covered(const kv::Runtime& runtime, const DrawOrder& order, const kv::Element& text) {
    const kv::Element* hit = runtime.HitTest(text.WorldRect().Center());
    return hit && hit->kind() != kv::Element::Kind::Plain && !Encloses(hit, text) && order.at(hit) > order.at(&text);
}

void Collect(const kv::Runtime& runtime, const DrawOrder& order, kv::Element& element, std::vector<Shown>& texts) {
    if (!kv::IsShown(element)) return;
    if (element.kind() == kv::Element::Kind::Label) {
        auto& label = static_cast<kv::Label&>(element);
        if (!label.PlainText().empty() && !Covered(runtime, order, label)) texts.push_back(OfLabel(label));
    } else if (element.kind() == kv::Element::Kind::InputField) {
        auto& field = static_cast<kv::InputField&>(element);
        if ((!field.text().empty() || !field.placeholder().empty()) && !Covered(runtime, order, field))
            texts.push_back(OfField(field));
    }
    for (size_t i = 0; i < element.childCount(); ++i) Collect(runtime, order, *element.child(i), texts);
}

// Blanks the texts of the list, runs `draw`, then puts them back.
void WithoutTexts(const std::vector<const Shown*>& texts, const std::function<void()>& draw) {
    std::vector<std::pair<std::string, std::string>> kept;
    for (const Shown* shown : texts) {
        if (auto* label = dynamic_cast<kv::Label*>(shown->element)) {
            kept.emplace_back(label->text(), "");
            label->SetText("");
        } else if (auto* field = dynamic_cast<kv::InputField*>(shown->element)) {
            kept.emplace_back(field->text(), field->placeholder());
            field->SetText("");
            field->SetPlaceholder("");
        }
    }
    draw();
    for (size_t i = 0; i < texts.size(); ++i) {
        if (auto* label = dynamic_cast<kv::Label*>(texts[i]->element)) {
            label->SetText(kept[i].first);
        } else if (auto* field = dynamic_cast<kv::InputField*>(texts[i]->element)) {
            field->SetText(kept[i].first);
            field->SetPlaceholder(kept[i].second);
        }
    }
}

bool Overlap(const kv::Rect& a, const kv::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The texts in groups whose rects do not overlap, so that what changes inside one text's rect when
// its group is blanked is its own (a black key's name lies inside the white key's beside it).
std::vector<std::vector<const Shown*>> ApartGroups(const std::vector<Shown>& texts) {
    std::vector<std::vector<const Shown*>> groups;
    for (const Shown& shown : texts) {
        const kv::Rect rect = shown.element->WorldRect();
        const auto apart = [&](const std::vector<const Shown*>& group) {
            return std::none_of(group.begin(), group.end(),
                                [&](const Shown* other) { return Overlap(other->element->WorldRect(), rect); });
        };
        const auto group = std::find_if(groups.begin(), groups.end(), apart);
        if (group == groups.end())
            groups.push_back({&shown});
        else
            group->push_back(&shown);
    }
    return groups;
}

kv::Color Pixel(const kv::Picture& picture, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 3;
    return kv::Color::FromBytes(picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]);
}

bool Differs(const kv::Picture& a, const kv::Picture& b, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 3;
    return a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2];
}

// The lowest contrast of the text's colours over the pixels it covers (those that differ with its
// group blanked), against the picture without any text; where it covers none that differ (a text
// drawn in the colour behind it), over its whole rect.
double LowestRatio(const Shown& shown, const kv::Picture& with, const kv::Picture& blanked, const kv::Picture& bare) {
    const kv::Rect r = shown.element->WorldRect();
    const int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, kWidth);
    const int x1 = std::clamp(static_cast<int>(std::ceil(r.x + r.width)), 0, kWidth);
    const int y0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, kHeight);
    const int y1 = std::clamp(static_cast<int>(std::ceil(r.y + r.height)), 0, kHeight);
    const auto lowestOver = [&](bool inkOnly) {
        double lowest = 21;
        bool any = false;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (inkOnly && !Differs(with, blanked, x, y)) continue;
                any = true;
                const kv::Color behind = Pixel(bare, x, y);
                for (const auto& [ink, chip] : shown.inks) {
                    const kv::Color ground = contrast::Over(chip, behind);
                    lowest = std::min(lowest, contrast::Ratio(contrast::Over(ink, ground), ground));
                }
            }
        }
        return any ? lowest : -1.0;
    };
    const double onInk = lowestOver(true);
    return onInk >= 0 ? onInk : std::max(1.0, lowestOver(false));
}

}  // namespace

std::vector<TextContrast> MeasureTextContrast(kv::Runtime& runtime, const std::filesystem::path& assets) {
    kv::Element& root = runtime.Root();
    DrawOrder order;
    Number(root, order);
    std::vector<Shown> texts;
    Collect(runtime, order, root, texts);
    for (size_t i = 0; i < texts.size(); ++i) texts[i].order = i;
    const auto draw = [&] { return kv::RenderScenePicture(root, kWidth, kHeight, assets); };
    const kv::Picture with = draw();
    std::vector<const Shown*> all;
    for (const Shown& shown : texts) all.push_back(&shown);
    kv::Picture bare;
    WithoutTexts(all, [&] { bare = draw(); });
    if (with.rgb.empty() || bare.rgb.empty()) return {};
    std::vector<TextContrast> rows(texts.size());
    for (const auto& group : ApartGroups(texts)) {
        kv::Picture blanked;
        WithoutTexts(group, [&] { blanked = draw(); });
        for (const Shown* shown : group)
            rows[shown->order] = {shown->element->Path(),
                                  shown->text,
                                  shown->points,
                                  shown->bold,
                                  LowestRatio(*shown, with, blanked, bare),
                                  contrast::Needed(shown->points, shown->bold)};
    }
    return rows;
}
