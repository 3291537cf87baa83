#pragma once

namespace timing {

// The standard normal quantile that leaves 2.5 % in each tail: the two-sided 95 % level of every large-sample
// test and interval the program gives.
inline constexpr double kNormalQuantile95 = 1.959964;

}  // namespace timing
