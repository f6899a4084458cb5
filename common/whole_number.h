// Rounding to the nearest whole number, halves away from zero, by integer
// arithmetic: the same results as lround, without linking the maths
// library for it.
#pragma once

inline long nearest_whole(double value) {
    long whole = static_cast<long>(value);  // towards zero, exact below 2^52
    double rest = value - static_cast<double>(whole);
    if (rest >= 0.5) return whole + 1;
    if (rest <= -0.5) return whole - 1;
    return whole;
}
