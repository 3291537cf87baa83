#pragma once

namespace timing {

// How many times a variance estimated with `degrees` degrees of freedom may exceed its estimate at the upper
// 90 % bound: degrees / chi²(0.10, degrees), chi² by Wilson and Hilferty's cube root. A stopping rule that looks
// at this bound does not stop just because a spread came out small by chance.
double VarianceUpperBoundFactor(int degrees);

}  // namespace timing
