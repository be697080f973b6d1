// Number formats: rounding half away from zero on the digits as written, and shortest texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/text/NumberFormat.h"

namespace {

using kv::NumberFormat;

// Tables of values and expected texts pin down two conversions: Format, which rounds to a pattern,
// and Shortest, which gives the fewest digits that still identify the number. Rounding works on
// those shortest digits rather than on the exact binary value, so the two share one notion of how
// a number reads. The argument's type matters, because a float and a double holding nearly the
// same value have different shortest digits.
TEST(NumberFormatTest, PatternsRoundHalfAwayFromZeroAsTheNumberReads) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // In a pattern, 0 is a digit always written and # one dropped when it is zero: 99.96 with
    // "0.#" carries to 100.0 and prints "100". The double nearest 1.005 lies just below it, so
    // binary rounding would give 1.00, while rounding the digits as read gives 1.01. A result that
    // rounds to zero loses its minus sign, and 1e21 is written out without an exponent.
    const Case cases[] = {
        {6.25, "0.#", "6.3"},
        {2.5, "0", "3"},
        {87.54, "0.#", "87.5"},
        {80, "0.#", "80"},
        {-1.25, "0.#", "-1.3"},
        {0.05, "0.#", "0.1"},
        {66.666666, "0.#", "66.7"},
        {1.24, "0.#", "1.2"},
        {99.96, "0.#", "100"},
        {0, "0.#", "0"},
        {-0.04, "0.#", "0"},
        {-0.0, "0", "0"},
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.13"},
        {0.5, "0.00", "0.50"},
        {9.995, "0.00", "10.00"},
        {0.0001, "0.00", "0.00"},
        {12, "0.00", "12.00"},
        {0.4999, "0", "0"},
        {-2.5, "0", "-3"},
        {1234567.5, "0", "1234568"},
        {1e21, "0", "1000000000000000000000"},
        {3.14159, "0.0#", "3.14"},
        {3.1, "0.0#", "3.1"},
        {3, "0.0#", "3.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(NumberFormatTest, FloatsRoundOnTheirOwnShortestDigits) {
    // As doubles these are 87.5400009..., 1.00499999... and 0.754999...: read as floats they are
    // 87.54, 1.005 and 0.755.
    EXPECT_EQ(NumberFormat::Format(87.54f, "0.#"), "87.5");
    EXPECT_EQ(NumberFormat::Format(1.005f, "0.00"), "1.01");
    EXPECT_EQ(NumberFormat::Format(0.755f, "0.00"), "0.76");
    EXPECT_EQ(NumberFormat::Format(200.0f / 3.0f, "0.#"), "66.7");
    // Integers are accepted too: the optional decimal vanishes here, while the required ones below
    // are filled with zeros.
    EXPECT_EQ(NumberFormat::Format(42, "0.#"), "42");
    EXPECT_EQ(NumberFormat::Format(-7L, "0.00"), "-7.00");
}

TEST(NumberFormatTest, ShortestTextReadsBackAsTheSameNumber) {
    struct Case {
        float value;
        const char* expected;
    };
    // One third needs eight digits to be told apart from its neighbouring floats. Unlike Format,
    // Shortest may use an exponent, and negative zero again loses its sign.
    for (const Case c : {Case{0.1f, "0.1"}, Case{1.0f, "1"}, Case{0.0f, "0"}, Case{-0.0f, "0"}, Case{-2.5f, "-2.5"},
                         Case{1.0f / 3.0f, "0.33333334"}, Case{1e20f, "1e+20"}}) {
        EXPECT_EQ(NumberFormat::Shortest(c.value), c.expected);
    }
    EXPECT_EQ(NumberFormat::Shortest(0.1), "0.1");
    // The float sum rounds to the same float as 0.3f. The double sum below lands one step above
    // the double nearest 0.3, so it needs all its digits.
    EXPECT_EQ(NumberFormat::Shortest(0.1f + 0.2f), "0.3");
    EXPECT_EQ(NumberFormat::Shortest(0.1 + 0.2), "0.30000000000000004");
}

TEST(NumberFormatTest, NonFiniteValuesAndUnknownPatterns) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberFormat::Format(std::nan(""), "0.#"), "NaN");
    EXPECT_EQ(NumberFormat::Format(inf, "0"), "Infinity");
    EXPECT_EQ(NumberFormat::Format(-inf, "0.00"), "-Infinity");
    // A pattern that is not supported falls back to the shortest text; honouring its two decimals
    // would have given "2.50".
    EXPECT_EQ(NumberFormat::Format(2.50, "#,##0.00"), "2.5");
    EXPECT_EQ(NumberFormat::Format(2.50, ""), "2.5");
}

}  // namespace
