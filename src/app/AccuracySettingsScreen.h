// The accuracy settings screen: notes per question, pause, two switches, the notes and the instruments asked.
#pragma once

namespace kv {
class Element;
}
class SampleLoadingGate;

// Adds "AccuracySettingsPanel" to the root, hidden as the scene starts; an instrument switched on
// sounds once its samples are in, through the gate.
void BuildAccuracySettingsScreen(kv::Element& root, SampleLoadingGate& gate);
