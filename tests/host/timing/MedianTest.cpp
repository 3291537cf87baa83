/*
 * Checks that the median comes out the same from sorted values and from values in any order, for
 * whole numbers and for fractions. Both tests feed their rows to one helper, which calls the two
 * forms and compares each with the same expected value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "timing/Median.h"

namespace {

// Both forms give the median: of the values sorted first, and of the values as given.
template <class T>
void ExpectMedian(std::vector<T> values, T median) {
    // Sorting a copy leaves the row's own order for the second form.
    std::vector<T> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(timing::MedianOfSorted<T>(sorted), median);
    EXPECT_EQ(timing::Median<T>(values), median);
}

TEST(MedianTest, WholeNumbersInAnyOrder) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // Middle values 30 and 40 give 35, while 36000 and 36001 give 36000 because whole numbers
    // cannot keep the half.
    const struct {
        const char* name;
        std::vector<std::int64_t> values;
        std::int64_t median;
    } cases[] = {
        {"one value", {36000}, 36000},
        {"odd count", {36300, 36100, 36200}, 36200},
        {"even count, middle values apart by an even number", {40, 10, 30, 20, 60, 50}, 35},
        {"even count drops the half", {36001, 36000}, 36000},
        {"ties in the middle", {7, 8, 7, 8}, 7},
        {"a sum of the middle values would overflow", {kLargest, kLargest - 1}, kLargest - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMedian(c.values, c.median);
    }
}

TEST(MedianTest, FractionsInAnyOrder) {
    // Exact comparison works here: 2.5 and -2.5 have exact binary forms, and 0.2 is one of the
    // given values.
    const struct {
        const char* name;
        std::vector<double> values;
        double median;
    } cases[] = {
        {"one value", {2.5}, 2.5},
        {"odd count", {0.3, 0.1, 0.2}, 0.2},
        {"even count keeps the half", {10.0, 3.0, 1.0, 2.0}, 2.5},
        {"below zero", {-1.0, -4.0}, -2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMedian(c.values, c.median);
    }
}

}  // namespace
