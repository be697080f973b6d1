// Pitch classes and error sizes.
#include "host/PitchClass.h"

#include <algorithm>
#include <cstdlib>

namespace kv {

// Turns names into indexes of the name table and measures how far apart two of them lie.
int PitchClassOf(std::string_view name) {
    const auto it = std::find(kPitchClassNames.begin(), kPitchClassNames.end(), name);
    return it == kPitchClassNames.end() ? -1 : static_cast<int>(it - kPitchClassNames.begin());
}

int CircleDistance(int from, int to) {
    // The direction does not matter: 0 and 11 give 11 up, 1 down, so the distance is 1.
    const int up = std::abs(from - to) % 12;
    return std::min(up, 12 - up);
}

int ErrorSize(std::string_view asked, std::string_view answered) {
    const int from = PitchClassOf(asked);
    const int to = PitchClassOf(answered);
    return from < 0 || to < 0 ? -1 : CircleDistance(from, to);
}

}  // namespace kv
