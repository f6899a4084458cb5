// Rounding without the maths library gives what lround gives: halves away
// from zero, on both sides of it, and the quiz's figures with their 0.001.
#include <gtest/gtest.h>

#include <cmath>

#include "whole_number.h"

TEST(WholeNumber, RoundsAsLround) {
    const double values[] = {0.0,   0.4999, 0.5,    1.5,     2.5,       -0.5,  -1.5,   -2.4999,
                             66.666, 99.5,  32767.4, -32767.5, 3 - 0.001, 1e-9, 100.0 / 3.001};
    for (double value : values) EXPECT_EQ(nearest_whole(value), std::lround(value)) << value;
}
