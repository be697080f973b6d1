// The app's scene.
#include "app/Scene.h"

#include "host/Label.h"
#include "host/PanelGroup.h"
#include "host/Runtime.h"

void BuildScene(kv::Runtime& runtime) {
    auto& menu = runtime.Root().AddChild<kv::PanelGroup>("MenuPanel");
    menu.SetColor(kv::Color::FromBytes(20, 40, 110));
    auto& title = menu.AddChild<kv::Label>("Title");
    title.SetLayout(kv::RectLayout::Absolute(0, 120, kv::Runtime::kCanvasWidth, 80));
    title.SetText("Keyvora");
    title.SetFontSize(48);
}
