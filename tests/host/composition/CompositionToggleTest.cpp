/*
 * Checks what one click on the composition switch does: it requests the opposite of the current
 * state, then reports the state actually found afterwards through the view. The fake loader can
 * obey or ignore requests, which separates what was asked from what came of it. Errors from the
 * library must reach the caller before the view is touched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composition/CompositionService.h"
#include "composition/CompositionToggle.h"
#include "doubles/FakeLibraryLoader.h"
#include "platform/DwmApi.h"
#include "platform/Error.h"

namespace composition {
namespace {

// Records caption changes and memo items in one list, so that their order shows.
class RecordingSwitchView final : public SwitchView {
public:
    // Holds both kinds of event, each with its own prefix, because the expected order depends on
    // the outcome: the caption comes first when composition ends up off, the memo line when it
    // ends up on.
    std::vector<std::wstring> events;

    void SetSwitchCaption(std::wstring_view caption) override {
        events.push_back(L"caption " + std::wstring(caption));
    }
    void AddToMemo(std::wstring_view item) override { events.push_back(L"memo " + std::wstring(item)); }
};

// Clicks within a row share one loader, so the second click starts from the state the first one
// left. On an obedient 6.1 this gives requests 0 then 1. On 6.2 composition stays on, so both
// clicks request 0. On 5.1 the state always reads as off, so both clicks request 1 even though the
// fake obeys.
TEST(CompositionToggle, ReportsTheStateFoundAfterTheRequest) {
    struct Row {
        const char* name;
        std::int32_t major;
        std::int32_t minor;
        bool compositionOn;
        bool obeysRequests;
        int clicks;
        std::vector<std::uint32_t> requests;
        std::vector<std::wstring> events;
    };
    const Row rows[] = {
        {"6.1, the system obeys", 6, 1, true, true, 2, {0, 1},
         {L"caption Turn Aero ON", L"memo Aero turned OFF\r\n",
          L"memo Aero turned ON\r\n", L"caption Turn Aero OFF"}},
        {"6.2, composition stays on", 6, 2, true, false, 2, {0, 0},
         {L"memo Aero effects cannot be turned off in Windows8, Aero is ON\r\n", L"caption Turn Aero OFF",
          L"memo Aero effects cannot be turned off in Windows8, Aero is ON\r\n", L"caption Turn Aero OFF"}},
        {"6.3, an off-request leaves it on", 6, 3, true, false, 1, {0},
         {L"memo Aero turned ON\r\n", L"caption Turn Aero OFF"}},
        {"6.1, an on-request leaves it off", 6, 1, false, false, 1, {1},
         {L"caption Turn Aero ON", L"memo Aero turned OFF\r\n"}},
        {"5.1, always off", 5, 1, false, true, 2, {1, 1},
         {L"caption Turn Aero ON", L"memo Aero turned OFF\r\n",
          L"caption Turn Aero ON", L"memo Aero turned OFF\r\n"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibraryLoader loader;
        loader.compositionOn = row.compositionOn;
        loader.obeysRequests = row.obeysRequests;
        platform::DwmApi dwm(loader);
        CompositionService service({row.major, row.minor}, dwm);
        RecordingSwitchView view;

        for (int click = 0; click < row.clicks; ++click) ToggleComposition(service, view);

        // Checked apart from the events, since a wrong request could still end in the expected
        // texts when the system ignores requests.
        EXPECT_EQ(loader.requests, row.requests);
        EXPECT_EQ(view.events, row.events);
    }
}

// The 5.1 row shows that a switch request needs the library even on a version where the state
// query does not touch it.
TEST(CompositionToggle, AMissingLibraryOrExportChangesNothingAndTheErrorGoesOn) {
    struct Row {
        const char* name;
        std::int32_t major;
        bool libraryPresent;
        bool queryExportPresent;
        bool enableExportPresent;
    };
    const Row rows[] = {
        {"5.1 without dwmapi.dll", 5, false, true, true},
        {"6.1 without DwmEnableComposition", 6, true, true, false},
        {"6.1 without DwmIsCompositionEnabled", 6, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibraryLoader loader;
        loader.libraryPresent = row.libraryPresent;
        loader.queryExportPresent = row.queryExportPresent;
        loader.enableExportPresent = row.enableExportPresent;
        // Starting from on makes an unwanted switch-off visible in the last check.
        loader.compositionOn = true;
        platform::DwmApi dwm(loader);
        CompositionService service({row.major, 1}, dwm);
        RecordingSwitchView view;

        EXPECT_THROW(ToggleComposition(service, view), platform::Error);

        // No caption or memo line may appear before the error, or the window would report a change
        // that did not happen.
        EXPECT_TRUE(view.events.empty());
        EXPECT_TRUE(loader.requests.empty());
        EXPECT_TRUE(loader.compositionOn);
    }
}

}  // namespace
}  // namespace composition
