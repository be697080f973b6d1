// Error sizes: semitones between the pitch asked and the one named, the short way round the circle.
#include <gtest/gtest.h>

#include "host/PitchClass.h"
#include "host/storage/AnswerCsv.h"

namespace {

// Named pairs check the distance from spelling to result, and a sweep over all index pairs checks
// the properties of the circle itself. Names go through PitchClassOf to an index from 0 to 11, and
// CircleDistance takes the shorter way between two indices.
TEST(PitchClassTest, AnErrorIsTheShortWayRoundTheCircle) {
    const struct {
        const char* asked;
        const char* answered;
        // C to G is 7 semitones up but 5 down, so the size is 5. A value of -1 means one of the
        // names is not an accepted spelling, as with flats, lower case or an octave number;
        // ErrorSizeField then gives an empty text.
        int size;
    } cases[] = {
        {"C", "C", 0},    {"C", "C#", 1},  {"C#", "C", 1}, {"C", "B", 1},  {"B", "C", 1},   {"C", "D", 2},
        {"B", "C#", 2},   {"A", "C", 3},   {"C", "E", 4},  {"C", "G", 5},  {"G", "C", 5},   {"C", "F#", 6},
        {"F#", "C", 6},   {"E", "A#", 6},  {"A#", "E", 6}, {"G#", "D", 6}, {"A", "G#", 1},  {"D#", "A#", 5},
        {"C", "tap", -1}, {"Cb", "C", -1}, {"", "C", -1},  {"C", "c", -1}, {"C", "C4", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.asked) + " named " + c.answered);
        EXPECT_EQ(kv::ErrorSize(c.asked, c.answered), c.size);
        EXPECT_EQ(kv::ErrorSizeField(c.asked, c.answered), c.size < 0 ? "" : std::to_string(c.size));
    }
}

TEST(PitchClassTest, EveryPairLiesWithinHalfAnOctave) {
    for (int from = 0; from < 12; ++from) {
        for (int to = 0; to < 12; ++to) {
            const int size = kv::CircleDistance(from, to);
            EXPECT_EQ(size, kv::CircleDistance(to, from));
            EXPECT_GE(size, 0);
            EXPECT_LE(size, 6);
            // Only equal indices may have distance 0, so no real error can pass as a correct
            // answer.
            EXPECT_EQ(size == 0, from == to);
        }
        EXPECT_EQ(kv::PitchClassOf(kv::kPitchClassNames[from]), from);
    }
}

}  // namespace
