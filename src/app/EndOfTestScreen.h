// The end-of-test screen: the verdict, the per-note results, a retry after a failure and the way back.
#pragma once

namespace kv {
class Element;
}
class SampleLoadingGate;

// Adds "EndOfTestPanel" to the root, hidden as the scene starts; its retry starts through the gate.
void BuildEndOfTestScreen(kv::Element& root, SampleLoadingGate& gate);
