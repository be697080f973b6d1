// Builds the whole scene of the app: every panel, element and component with its layout values.
#pragma once

namespace kv {
class Runtime;
}

// Fills runtime.Root() with the app's screens and components. Both hosts call it, then start the scene.
void BuildScene(kv::Runtime& runtime);
