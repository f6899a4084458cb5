// Exponential, logarithm and rounding over doubles (plain_math.h).
#include "plain_math.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// ln 2 in two parts, so that k * LN2_HIGH is exact for the k we meet.
constexpr double LN2_HIGH = 6.93147180369123816490e-01;
constexpr double LN2_LOW = 1.90821492927058770002e-10;
constexpr double LN2 = 0.693147180559945309417;

// 2 to the power k, for k from -1022 to 1023, from its bits.
double two_to(int k) {
    uint64_t bits = static_cast<uint64_t>(k + 1023) << 52;
    double out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

}  // namespace

double natural_exp(double x) {
    if (x > 709.0) return std::numeric_limits<double>::infinity();
    if (x < -708.0) return 0.0;
    // x = k ln 2 + r with |r| <= ln 2 / 2; e^r by its series, which after
    // 14 terms is exact to far below a double's last bit.
    int k = static_cast<int>(x / LN2 + (x < 0 ? -0.5 : 0.5));
    double r = (x - k * LN2_HIGH) - k * LN2_LOW;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 16; ++n) {
        term *= r / n;
        sum += term;
    }
    return sum * two_to(k);
}

double natural_log(double x) {
    if (!(x > 0.0)) return -std::numeric_limits<double>::infinity();
    if (x == std::numeric_limits<double>::infinity()) return x;
    // x = m 2^e with m in [sqrt(1/2), sqrt(2)); ln m = 2 atanh(s), s =
    // (m - 1) / (m + 1), |s| < 0.172, whose series converges fast.
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    int e = static_cast<int>((bits >> 52) & 0x7FF);
    if (e == 0) return natural_log(x * 4503599627370496.0) - 52 * LN2;  // below the normal range
    e -= 1023;
    bits = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52);
    double m;
    std::memcpy(&m, &bits, sizeof m);
    if (m > 1.4142135623730951) {
        m /= 2.0;
        ++e;
    }
    double s = (m - 1.0) / (m + 1.0), s2 = s * s, term = s, sum = 0.0;
    for (int n = 1; n <= 27; n += 2) {
        sum += term / n;
        term *= s2;
    }
    return 2.0 * sum + e * LN2;
}

double power(double base, double exponent) { return natural_exp(exponent * natural_log(base)); }

long long nearest_whole(double x) {
    long long whole = static_cast<long long>(x);  // toward zero
    double rest = x - static_cast<double>(whole);
    if (rest >= 0.5) ++whole;
    if (rest <= -0.5) --whole;
    return whole;
}
