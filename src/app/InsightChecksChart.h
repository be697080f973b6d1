// The insight overlay's chart of the pitch checks over time, at the foot of its trend page.
#pragma once

#include "host/runtime/Element.h"

// Adds "Checks" below the trend page: its heading, the line of guessing and one bar per finished check.
void BuildInsightChecksChart(kv::Element& trendPage);
