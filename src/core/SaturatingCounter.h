// Adding to a stored counter without overflow: a count at the largest value stays there.
#pragma once

#include <limits>

// Adds one to `counter` unless it is already the largest int.
inline void SaturatingIncrement(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}
