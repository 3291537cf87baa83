/*
 * Holds the limits on a series' fade count to two things: the range text must spell out the same
 * two limits, and the check must accept both of them and refuse the counts just outside.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/DecimalText.h"
#include "timing/SeriesFadeCount.h"

namespace {

TEST(SeriesFadeCount, RangeTextNamesTheNumbers) {
    const auto digits = [](int count) { return platform::DecimalDigits(static_cast<std::uint64_t>(count)); };
    EXPECT_EQ(std::wstring(timing::kSeriesFadeCountRange),
              digits(timing::kFewestSeriesFades) + L" to " + digits(timing::kMostSeriesFades));
}

TEST(SeriesFadeCount, TakesTheEndsAndNothingBeyond) {
    struct Case {
        int count;
        bool taken;
    };
    // Zero and -2 don't depend on the constants, so lowering the fewest count to either of them
    // would fail here.
    for (const Case& c : {Case{timing::kFewestSeriesFades - 1, false}, Case{timing::kFewestSeriesFades, true},
                          Case{timing::kMostSeriesFades, true}, Case{timing::kMostSeriesFades + 1, false},
                          Case{0, false}, Case{-2, false}}) {
        EXPECT_EQ(timing::IsSeriesFadeCount(c.count), c.taken) << c.count;
    }
}

}  // namespace
