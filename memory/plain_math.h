// The few functions of real numbers the schedule needs, written here
// instead of taken from the system's maths library: that library, loaded
// into the quiz only for these, would cost every start of the quiz a third
// of a megabyte of memory, with or without the memory switched on.
#pragma once

// e to the power x, to the last bit or so (relative error below 1e-15).
double natural_exp(double x);

// The natural logarithm of a positive x (relative error below 1e-15);
// 0 or less gives minus infinity.
double natural_log(double x);

// base to the power exponent, for a positive base.
double power(double base, double exponent);

// The whole number nearest to x, halves away from zero (as llround), for
// |x| below 2^62.
long long nearest_whole(double x);
