// A grid of one button per instrument, four to a row, each named after its instrument.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/runtime/Button.h"
#include "host/runtime/Element.h"
#include "music/Instrument.h"

// The height of a grid of `count` buttons of `rowHeight` points, in points.
float InstrumentGridHeight(int count, float rowHeight);

// Adds the element `name` with one framed button per instrument, in the given order, its cells
// `rowHeight` points high across the element's width. `fill` adds each button's content (its
// first child is its icon, where it has one). The element's own rect comes from the screen's table.
kv::Element& BuildInstrumentGrid(kv::Element& parent, const std::string& name,
                                 const std::vector<Instrument>& instruments, float rowHeight,
                                 const std::function<void(kv::Button&, Instrument)>& fill);
