// The insight overlay, opened from the statistics screen: the confusion grid and each pitch's bars over a chosen span.
#pragma once

#include "host/Element.h"

void BuildInsightScreen(kv::Element& root);
