// Adding to a stored counter without overflow: a count at the largest value stays there.
#pragma once

#include <algorithm>
#include <limits>

// Adds one to `counter` unless it is already the largest int.
inline void SaturatingIncrement(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

// total + count, held within 0 and the largest int (counts read from a hand-edited preference file
// must not overflow a total).
inline int SaturatingSum(int total, int count) {
    const long long sum = static_cast<long long>(total) + count;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}
