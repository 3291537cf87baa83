#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "timing/ComparisonSchedule.h"

namespace timing {
namespace {

// The orders are those of the generator worked out apart from the program, in unsigned 32-bit arithmetic: a
// build or platform that draws differently fails here, and a seed written down no longer repeats its comparison.
TEST(ComparisonSchedule, EachSeedGivesTheSameUnitOrdersEverywhere) {
    const struct {
        std::uint32_t seed;
        const char* firstTwelveUnits;  // A: the unit runs A B B A
    } rows[] = {
        {0, "BAAAABABAABA"},
        {1, "BABAABBAABAA"},
        {20261218, "ABBBBBBABBAA"},
        {4294967295u, "ABAAAAAAAABB"},
    };
    for (const auto& row : rows) {
        std::string units;
        for (int unit = 1; unit <= 12; ++unit) units += UnitStartsWithA(row.seed, unit) ? 'A' : 'B';
        EXPECT_EQ(units, row.firstTwelveUnits) << "seed " << row.seed;
    }
}

// Neither state may lead more often, along one series or across series. 4000 fair draws land within 2000 +/- 127
// (four standard deviations) all but once in 15000.
TEST(ComparisonSchedule, EachStateLeadsAboutHalfTheUnits) {
    int alongASeries = 0;
    int acrossSeeds = 0;
    for (int i = 1; i <= 4000; ++i) {
        alongASeries += UnitStartsWithA(7, i) ? 1 : 0;
        acrossSeeds += UnitStartsWithA(static_cast<std::uint32_t>(i) * 2654435761u, 1) ? 1 : 0;
    }
    EXPECT_NEAR(alongASeries, 2000, 127);
    EXPECT_NEAR(acrossSeeds, 2000, 127);
}

std::string Order(const ComparisonSchedule& schedule) {
    std::string order;
    for (int i = 0; i < schedule.Size(); ++i) {
        if (i > 0 && schedule.At(i).unit != schedule.At(i - 1).unit) order += ' ';
        order += schedule.At(i).stateA ? 'A' : 'B';
    }
    return order;
}

// Whole units until each state has its fades; a count that is no multiple of two blocks ends in a shorter unit of
// the same shape, still with as many fades of each state.
TEST(ComparisonSchedule, RunsWholeUnitsOfFourBlocksAndEndsInAShorterOne) {
    const struct {
        std::uint32_t seed;
        int fadesPerState;
        int blockLength;
        const char* order;
    } rows[] = {
        {1, 4, 1, "BAAB ABBA"},
        {1, 5, 1, "BAAB ABBA BA"},
        {1, 1, 3, "BA"},
        {20261218, 7, 2, "AABBBBAA BBAAAB"},
        {0, 10, 5, "BBBBBAAAAAAAAAABBBBB"},
        {4294967295u, 6, 5, "AAABBBBBBAAA"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "seed " << row.seed << ", " << row.fadesPerState << " a state, blocks of "
                                        << row.blockLength);
        const ComparisonSchedule schedule(row.seed, row.fadesPerState, row.blockLength);
        EXPECT_EQ(Order(schedule), row.order);
        EXPECT_EQ(schedule.Size(), 2 * row.fadesPerState);
    }
}

}  // namespace
}  // namespace timing
