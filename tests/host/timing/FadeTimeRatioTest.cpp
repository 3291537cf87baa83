#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FormulaTimes.h"

#include "timing/FadeTimeRatio.h"

namespace {

using testing_fades::FormulaTimes;

// The exact rows match qwilcox(0.025, m, n) of R 4.2.2, which is C wherever no tail lands on 0.025 exactly and
// 0 where even U = 0 is too likely. The normal rows are floor(mn/2 - 1.959964 sqrt(mn(m+n+1)/12)) worked in R.
TEST(FadeTimeRatioTest, MosesRankFromTheMannWhitneyTail) {
    const struct {
        int off;
        int on;
        int rank;
    } cases[] = {{0, 5, 0},  {2, 2, 0},   {3, 3, 0},    {4, 4, 1},    {3, 5, 1},     {5, 8, 7},
                 {1, 49, 1}, {10, 10, 24}, {20, 20, 128}, {10, 30, 88}, {49, 49, 925},
                 {50, 50, 965}, {50, 20, 349}, {60, 1, 0}, {1000, 1000, 474690}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off << " + " << c.on);
        EXPECT_EQ(timing::MosesRank(c.off, c.on), c.rank);
    }
}

// Fades that are not independent: floor(mn/2 - 1.959964 sqrt(d mn(m+n+1)/12)) worked in R 4.2.2, held at 0; a
// design effect of 1 or less leaves the exact tail.
TEST(FadeTimeRatioTest, MosesRankWidenedByTheDesignEffect) {
    const struct {
        int off;
        int on;
        double designEffect;
        int rank;
    } cases[] = {{20, 20, 1.0, 128}, {20, 20, 0.5, 128}, {20, 20, 1.5, 111},   {20, 20, 2.0, 97},
                 {10, 30, 2.5, 50},  {4, 4, 3.0, 0},     {60, 60, 1.0, 1426}, {1000, 1000, 2.17, 462716}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off << " + " << c.on << ", design effect " << c.designEffect);
        EXPECT_EQ(timing::MosesRank(c.off, c.on, c.designEffect), c.rank);
    }
}

// Expected values from R 4.2.2, w <- wilcox.test(log(off), log(on), conf.int = TRUE, conf.level = 0.95) and
// exp(c(w$estimate, w$conf.int)), which is the exact test for these tie-free rows below 50 + 50. The 50 + 50 row:
// d <- sort(outer(log(off), log(on), "-")); exp(c(median(d), d[965], d[2501 - 965])). The rows marked by hand
// have ties or no interval, where R falls back to other methods or widens the level.
TEST(FadeTimeRatioTest, HodgesLehmannRatioWithMosesInterval) {
    const struct {
        const char* name;
        std::vector<std::int64_t> off;
        std::vector<std::int64_t> on;
        double estimate;
        bool hasInterval;
        double lower;
        double upper;
    } cases[] = {
        {"4 + 4", {36100, 35200, 37900, 36650}, {38400, 36900, 39100, 37300},
         0.96110439307023743, true, 0.90025575447570294, 1.0271002710027093},
        {"3 + 5", {36100, 35200, 37900}, {38400, 36900, 39100, 37300, 36400},
         0.96782841823056309, true, 0.90025575447570294, 1.0412087912087904},
        {"unequal counts, 5 + 8", {182400, 179100, 190250, 185600, 176900},
         {188100, 201300, 183700, 195400, 192800, 186900, 199900, 190600},
         0.95078570148795416, true, 0.91245622811405702, 0.99292324442025048},
        {"on all slower", {36030, 36010, 36040, 36150, 36090, 36260, 36050, 36350, 36080, 36970},
         {40020, 40070, 40180, 40280, 40185, 40450, 40900, 40455, 40230, 40530},
         0.89691508975596002, true, 0.89185514769497076, 0.90154922538730753},
        {"20 + 20", FormulaTimes(20, 36000, 0, 7919, 2003), FormulaTimes(20, 36500, 0, 104729, 3001),
         0.97196414821073507, true, 0.95824541042413991, 0.98614732295699314},
        {"unequal counts, 30 + 45", FormulaTimes(30, 36000, 0, 7919, 2003), FormulaTimes(45, 36500, 0, 104729, 3001),
         0.97591742997608122, true, 0.96615864952108788, 0.98609410291996569},
        {"50 + 50, normal approximation", FormulaTimes(50, 36000, 0, 7919, 2003), FormulaTimes(50, 36500, 0, 104729, 3001),
         0.97546307444688807, true, 0.9666555774496508, 0.98451670565968419},
        // The estimate from R as above; no interval: P(U <= 0) = 1/6.
        {"2 + 2", {36000, 37000}, {38000, 36500}, 0.97997248464234588, false, 0, 0},
        // By hand: the 16 ratios off/on are 1/8, 4 x 1/4, 6 x 1/2, 4 x 1 and 2; the middle two are 1/2, C = 1.
        {"ties", {100, 200, 200, 400}, {200, 400, 400, 800}, 0.5, true, 0.125, 2.0},
        // By hand: every difference is 0.
        {"all equal", std::vector<std::int64_t>(10, 36000), std::vector<std::int64_t>(10, 36000), 1.0, true, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ratio = timing::OffOnFadeRatio(c.off, c.on);
        ASSERT_TRUE(ratio);
        EXPECT_NEAR(ratio->estimate, c.estimate, 1e-12);
        ASSERT_EQ(ratio->interval.has_value(), c.hasInterval);
        if (!c.hasInterval) continue;
        EXPECT_NEAR(ratio->interval->lower, c.lower, 1e-12);
        EXPECT_NEAR(ratio->interval->upper, c.upper, 1e-12);
    }
}

TEST(FadeTimeRatioTest, NoRatioWithoutPositiveTimesInBothStates) {
    const std::vector<std::int64_t> some{36000, 37000, 38000, 39000};
    EXPECT_FALSE(timing::OffOnFadeRatio({}, some));
    EXPECT_FALSE(timing::OffOnFadeRatio(some, {}));
    EXPECT_FALSE(timing::OffOnFadeRatio(some, std::vector<std::int64_t>{36000, 0, 38000, 39000}));
}

TEST(FadeTimeRatioTest, SwappingTheStatesInvertsTheRatioAndItsInterval) {
    const std::vector<std::int64_t> a = FormulaTimes(23, 36000, 0, 7919, 2003);
    const std::vector<std::int64_t> b = FormulaTimes(17, 36500, 0, 104729, 3001);
    const auto ab = timing::OffOnFadeRatio(a, b);
    const auto ba = timing::OffOnFadeRatio(b, a);
    ASSERT_TRUE(ab && ba && ab->interval && ba->interval);
    EXPECT_NEAR(ab->estimate * ba->estimate, 1.0, 1e-12);
    EXPECT_NEAR(ab->interval->lower * ba->interval->upper, 1.0, 1e-12);
    EXPECT_NEAR(ab->interval->upper * ba->interval->lower, 1.0, 1e-12);
}

}  // namespace
