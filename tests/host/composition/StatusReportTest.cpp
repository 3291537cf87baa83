/*
 * Checks the status text and switch state built from the system version and composition state.
 * Versions 6.0 to 6.2 are named and asked for their state. Others get a fixed or empty text
 * without a query.
 */
#include <gtest/gtest.h>

#include "composition/CompositionService.h"
#include "composition/StatusReport.h"
#include "doubles/FakeLibraryLoader.h"
#include "platform/DwmApi.h"
#include "platform/Error.h"

namespace composition {
namespace {

// The switch is disabled just where a named system reads as off. In the 6.2 row the flag is set
// but the query fails, which must read as off as well.
TEST(StatusReport, NamesTheSystemAndItsCompositionState) {
    struct Row {
        const char* name;
        std::int32_t major;
        std::int32_t minor;
        bool compositionOn;
        std::int32_t queryResult;
        const wchar_t* statusText;
        bool compositionAsked;
        bool switchEnabled;
    };
    constexpr std::int32_t ok = FakeLibraryLoader::kSOk;
    constexpr std::int32_t fail = FakeLibraryLoader::kEFail;
    const Row rows[] = {
        {"5.1", 5, 1, true, ok, L"No AeroGlass for this OS!", false, true},
        {"0.0, version query failed", 0, 0, true, ok, L"No AeroGlass for this OS!", false, true},
        {"6.0 off", 6, 0, false, ok, L"Windows Vista AeroGlass is set OFF in Windows", true, false},
        {"6.1 on", 6, 1, true, ok, L"Windows7 AeroGlass is set ON", true, true},
        {"6.2, failing query", 6, 2, true, fail, L"Windows8 AeroGlass is set OFF in Windows", true, false},
        {"6.3", 6, 3, true, ok, L"", false, true},
        {"10.0", 10, 0, true, ok, L"", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibraryLoader loader;
        loader.compositionOn = row.compositionOn;
        loader.queryResult = row.queryResult;
        platform::DwmApi dwm(loader);
        CompositionService service({row.major, row.minor}, dwm);

        const StatusReport report = BuildStatusReport(service);

        EXPECT_EQ(report.statusText, row.statusText);
        // The query count shows that the fixed texts are chosen by version: 5.1, 6.3 and 10.0 must
        // not ask, although the fake would answer that composition is on.
        EXPECT_EQ(loader.queries, row.compositionAsked ? 1 : 0);
        EXPECT_EQ(loader.loads, row.compositionAsked ? 1 : 0);
        EXPECT_EQ(!report.disableSwitch, row.switchEnabled);
    }
}

// A failing result code is reported as off, but a missing export is an error that must reach the
// caller instead of turning into a status text.
TEST(StatusReport, AnErrorFromTheCompositionQueryGoesOn) {
    FakeLibraryLoader loader;
    loader.queryExportPresent = false;
    platform::DwmApi dwm(loader);
    CompositionService service({6, 1}, dwm);
    EXPECT_THROW(BuildStatusReport(service), platform::Error);
}

}  // namespace
}  // namespace composition
