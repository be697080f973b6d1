// The accuracy settings screen: notes per question, pause, two switches, the notes and the instruments asked.
#pragma once

namespace kv {
class Element;
}

// Adds "AccuracySettingsPanel" to the root, hidden as the scene starts.
void BuildAccuracySettingsScreen(kv::Element& root);
