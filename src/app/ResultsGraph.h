// The per-note results graph of the latest test, built for any screen that shows it.
#pragma once

#include <string>

#include "core/GameManager.h"
#include "host/runtime/Element.h"

class TestResultsGraph;

// The size the graph is drawn for, in points: twelve rows; a screen places it as a box of this size.
inline constexpr kv::Point kResultsGraphSize{336, 264};

// Adds the element `name` holding one row per pitch name, in test order, each named
// `<name>/<pitch>`: the pitch name, the bar, and its percentage at the right; and beside it the
// total line `<name>Total`. The screen's table places both. The graph refreshes on each entry
// into myState.
TestResultsGraph& BuildResultsGraph(kv::Element& parent, const std::string& name, GameManager::GameState myState);
