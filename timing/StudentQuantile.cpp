/*
 * Finds a t quantile by halving a bracket until it closes on the point where the upper tail is 2.5
 * %. For each trial value the tail probability comes from the regularized incomplete beta
 * function, which is a front factor worked in logarithms times a continued fraction. No state is
 * kept between calls.
 */
#include "timing/StudentQuantile.h"

#include <cmath>
#include <initializer_list>

namespace timing {
namespace {

// Lentz's continued fraction for the incomplete beta function, good where x < (a + 1) / (a + b + 2).
double BetaContinuedFraction(double a, double b, double x) {
    // Replaces a divisor that is nearly 0, so that neither recurrence divides by zero.
    constexpr double kTiny = 1e-300;
    double c = 1.0;
    double d = 1.0 - (a + b) * x / (a + 1.0);
    d = 1.0 / (std::abs(d) < kTiny ? kTiny : d);
    double fraction = d;
    for (int m = 1; m <= 500; ++m) {
        for (const double numerator : {m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m)),
                                       -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1))}) {
            d = 1.0 + numerator * d;
            d = 1.0 / (std::abs(d) < kTiny ? kTiny : d);
            c = 1.0 + numerator / c;
            if (std::abs(c) < kTiny) c = kTiny;
            fraction *= c * d;
        }
        // A factor this close to 1 no longer changes the product.
        if (std::abs(c * d - 1.0) < 1e-15) break;
    }
    return fraction;
}

double RegularizedIncompleteBeta(double a, double b, double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                                  b * std::log1p(-x));
    if (x < (a + 1.0) / (a + b + 2.0)) return front * BetaContinuedFraction(a, b, x) / a;
    // On this side the mirrored form, 1 - I(1 - x; b, a), brings the argument back to where the
    // fraction converges fast.
    return 1.0 - front * BetaContinuedFraction(b, a, 1.0 - x) / b;
}

// P(T > t) for t >= 0.
double UpperTail(double t, double degreesOfFreedom) {
    // For one degree of freedom and t = 1 the argument is 1 / 2 and the result 0.25.
    return 0.5 * RegularizedIncompleteBeta(degreesOfFreedom / 2.0, 0.5, degreesOfFreedom / (degreesOfFreedom + t * t));
}

}  // namespace

double StudentQuantile95(int degreesOfFreedom) {
    double low = 0.0;
    double high = 16.0;  // above the quantile for one degree of freedom, 12.7
    for (int i = 0; i < 100; ++i) {
        // The tail shrinks as t grows, so a tail still above 0.025 moves the lower end up.
        const double middle = (low + high) / 2.0;
        (UpperTail(middle, degreesOfFreedom) > 0.025 ? low : high) = middle;
    }
    return (low + high) / 2.0;
}

}  // namespace timing
