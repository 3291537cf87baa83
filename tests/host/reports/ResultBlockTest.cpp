/*
 * Pins the three-line result of a single fade, into which the time stamp and the seconds go
 * unchanged as ready-made text.
 */
#include <gtest/gtest.h>

#include "reports/ResultBlock.h"

namespace {

TEST(ResultBlockTest, JoinsThePiecesWithNothingBetween) {
    EXPECT_EQ(reports::ResultBlock(L"5/14/2013 3:07:09 PM", true, L"0.188"),
              L"AlphaBlend test (5/14/2013 3:07:09 PM):\r\n"
              L"* Aero Glass is ENABLED\r\n"
              L"* AlphaBlend transition from 255 to 0 took 0.188 seconds!");
    // Only the line for Aero Glass off ends in an exclamation mark, and the last line has no CR
    // LF.
    EXPECT_EQ(reports::ResultBlock(L"5/14/2013", false, L"0"),
              L"AlphaBlend test (5/14/2013):\r\n"
              L"* Aero Glass is NOT enabled!\r\n"
              L"* AlphaBlend transition from 255 to 0 took 0 seconds!");
}

}  // namespace
