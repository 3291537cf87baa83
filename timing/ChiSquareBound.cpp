/*
 * Turns degrees of freedom, at least 1, into a factor that falls towards 1 as they grow: about
 * 2.05 at 10.
 */
#include "timing/ChiSquareBound.h"

#include <cmath>

namespace timing {

double VarianceUpperBoundFactor(int degrees) {
    const double spread = 2.0 / (9.0 * degrees);
    const double root = 1.0 - spread - 1.2815516 * std::sqrt(spread);
    return 1.0 / (root * root * root);
}

}  // namespace timing
