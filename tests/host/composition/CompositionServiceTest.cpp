/*
 * Checks the service that answers whether desktop composition is on and passes switch requests
 * along. Each test puts a fake loader under a real DwmApi, sets what the fake answers, and then
 * reads back what it recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composition/CompositionService.h"
#include "doubles/FakeLibraryLoader.h"
#include "platform/DwmApi.h"

namespace composition {
namespace {

// The fake says composition is on, so a false answer can come from the version check alone.
TEST(CompositionService, BelowVersion6IsOffWithoutTouchingDwmapi) {
    FakeLibraryLoader loader;
    loader.compositionOn = true;
    platform::DwmApi dwm(loader);
    for (const std::int32_t major : {5, 0, -1}) {
        CompositionService service({major, 1}, dwm);
        EXPECT_FALSE(service.DesktopCompositionOn()) << "major " << major;
    }
    // One loader serves all three versions, so this single check covers them all.
    EXPECT_TRUE(loader.loadRequests.empty());
}

// S_FALSE is a success code in COM terms, yet it must not count: a SUCCEEDED-style test would
// wrongly pass the third row.
TEST(CompositionService, OnlySOkWithASetFlagCountsAsOn) {
    struct Row {
        const char* name;
        std::int32_t result;
        bool flag;
        bool expected;
    };
    const Row rows[] = {
        {"S_OK, flag set", FakeLibraryLoader::kSOk, true, true},
        {"S_OK, flag clear", FakeLibraryLoader::kSOk, false, false},
        {"S_FALSE, flag set", FakeLibraryLoader::kSFalse, true, false},
        {"E_FAIL, flag set", FakeLibraryLoader::kEFail, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibraryLoader loader;
        loader.queryResult = row.result;
        loader.compositionOn = row.flag;
        platform::DwmApi dwm(loader);
        CompositionService service({6, 1}, dwm);
        EXPECT_EQ(service.DesktopCompositionOn(), row.expected);
    }
}

TEST(CompositionService, AsksAfreshAtEveryCall) {
    FakeLibraryLoader loader;
    platform::DwmApi dwm(loader);
    CompositionService service({6, 1}, dwm);
    loader.compositionOn = true;
    EXPECT_TRUE(service.DesktopCompositionOn());
    loader.compositionOn = false;
    EXPECT_FALSE(service.DesktopCompositionOn());
    // Two calls must make two queries; a cached first answer would leave the count at 1.
    EXPECT_EQ(loader.queries, 2);
}

TEST(CompositionService, PassesTheRequestedActionOn) {
    FakeLibraryLoader loader;
    platform::DwmApi dwm(loader);
    CompositionService service({6, 1}, dwm);
    EXPECT_EQ(service.DwmEnableComposition(platform::kDisableComposition), FakeLibraryLoader::kSOk);
    EXPECT_EQ(service.DwmEnableComposition(platform::kEnableComposition), FakeLibraryLoader::kSOk);
    // The disable request arrives as 0 and the enable request as 1, in call order.
    EXPECT_EQ(loader.requests, (std::vector<std::uint32_t>{0, 1}));
}

}  // namespace
}  // namespace composition
