// The insight overlay's trend page: the last 30 days of practice, a bar chart of the share named right
// and a line chart of the median answer time.
#pragma once

#include "host/runtime/Element.h"
#include "screens/InsightManager.h"

// Adds the page as "Trend" below the overlay's panel, hidden, and hands its parts to the manager.
void BuildInsightTrendPage(kv::Element& panel, InsightManager& manager);
