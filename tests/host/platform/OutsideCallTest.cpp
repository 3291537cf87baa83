/*
 * Checks that the fault text joins the narrow export name, the wide library name and the code in
 * upper-case digits without a prefix: 0xC000001D reads C000001D.
 */
#include <gtest/gtest.h>

#include "platform/OutsideCall.h"

namespace {

TEST(OutsideFaultMessage, NamesTheExportTheLibraryAndTheCodeInEightHexDigits) {
    EXPECT_EQ(platform::OutsideFaultMessage(L"dwmapi.dll", "DwmIsCompositionEnabled", 0xC0000005u),
              L"DwmIsCompositionEnabled in dwmapi.dll failed with the fault C0000005.");
    EXPECT_EQ(platform::OutsideFaultMessage(L"dwmapi.dll", "DwmEnableComposition", 0xC000001Du),
              L"DwmEnableComposition in dwmapi.dll failed with the fault C000001D.");
}

}  // namespace
