#pragma once
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <span>
#include <vector>

namespace timing {

// The middle of at least one value in ascending order; with an even count, the midpoint of the two middle
// values, which for whole numbers drops the half (microseconds stay whole, as the reports give them).
template <class T>
T MedianOfSorted(std::span<const T> sorted) {
    const std::size_t count = sorted.size();
    return std::midpoint(sorted[(count - 1) / 2], sorted[count / 2]);
}

// The same median of at least one value in any order; reorders them, putting only the middle in place. A
// vector, not a span, so the selection shares its code with the sorts of vectors elsewhere.
template <class T>
T Median(std::vector<T>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0) return *middle;
    return std::midpoint(*std::max_element(values.begin(), middle), *middle);
}

}  // namespace timing
