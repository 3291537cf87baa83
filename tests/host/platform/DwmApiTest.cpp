/*
 * Checks against a fake loader how DwmApi loads its library, looks up exports and releases the
 * library again. The fake records each request, so the tests can follow the order of events and
 * what happens when the library or an export is absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/FakeLibraryLoader.h"
#include "platform/DwmApi.h"
#include "platform/Error.h"

namespace platform {
namespace {

// Construction alone must load nothing. The first call loads the library and looks up its own
// export; a repeated call must reuse the address, so two queries add just one lookup. The inner
// block ends the life of dwm so that the release can be counted after it.
TEST(DwmApi, BindsEachExportAtItsFirstCallAndLoadsTheLibraryOnce) {
    FakeLibraryLoader loader;
    {
        DwmApi dwm(loader);
        EXPECT_TRUE(loader.loadRequests.empty());

        dwm.DwmEnableComposition(kEnableComposition);
        EXPECT_EQ(loader.loadRequests, std::vector<std::wstring>{L"dwmapi.dll"});
        EXPECT_EQ(loader.lookedUpExports, std::vector<std::string>{"DwmEnableComposition"});

        dwm.CompositionEnabled();
        dwm.CompositionEnabled();
        dwm.DwmEnableComposition(kDisableComposition);
        EXPECT_EQ(loader.loads, 1);
        EXPECT_EQ(loader.lookedUpExports,
                  (std::vector<std::string>{"DwmEnableComposition", "DwmIsCompositionEnabled"}));
        EXPECT_EQ(loader.frees, 0);
    }
    EXPECT_EQ(loader.frees, 1);
}

TEST(DwmApi, AMissingLibraryOrExportRaisesAnErrorNamingBoth) {
    struct Row {
        const char* name;
        bool libraryPresent;
        bool queryExportPresent;
        bool enableExportPresent;
        bool callEnable;
        const wchar_t* exportName;
    };
    const Row rows[] = {
        {"no library, query", false, true, true, false, L"DwmIsCompositionEnabled"},
        {"no library, request", false, true, true, true, L"DwmEnableComposition"},
        {"no query export", true, false, true, false, L"DwmIsCompositionEnabled"},
        {"no request export", true, true, false, true, L"DwmEnableComposition"},
    };
    // A new loader for each row keeps counts from carrying over, and its switches are set before
    // any call can use them.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibraryLoader loader;
        loader.libraryPresent = row.libraryPresent;
        loader.queryExportPresent = row.queryExportPresent;
        loader.enableExportPresent = row.enableExportPresent;
        {
            DwmApi dwm(loader);
            try {
                if (row.callEnable) {
                    dwm.DwmEnableComposition(kEnableComposition);
                } else {
                    dwm.CompositionEnabled();
                }
                // Reached only if the call returned normally.
                ADD_FAILURE() << "no error raised";
            } catch (const Error& error) {
                EXPECT_NE(error.Message().find(L"dwmapi.dll"), std::wstring::npos);
                EXPECT_NE(error.Message().find(row.exportName), std::wstring::npos);
            }
            // The failed call must not have got through to either fake export.
            EXPECT_TRUE(loader.requests.empty());
            EXPECT_EQ(loader.queries, 0);
        }
        // Holds for a library that never loaded as well as for one that loaded but lacked the
        // export, which must be released too.
        EXPECT_EQ(loader.StillLoaded(), 0);
    }
}

}  // namespace
}  // namespace platform
