/*
 * Runs the run-time binding of library exports against FakeLibraryLoader, which plays the system
 * loader and counts loads, frees, lookups and calls. A test sets the fake's flags, drives
 * LateBoundLibrary, LateBoundExport or SystemLibrary, then compares the counters. Where the giving
 * back of a reference matters, the object lives in an inner scope, so that its destructor has run
 * before the last checks read the fake.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "doubles/FakeLibraryLoader.h"
#include "platform/Error.h"
#include "platform/LibraryLoader.h"

namespace platform {
namespace {

using IsCompositionEnabled = std::int32_t(std::int32_t*);
using EnableComposition = std::int32_t(std::uint32_t);

TEST(LateBoundLibrary, AMissingLibraryOrExportRaisesItsOwnText) {
    struct Row {
        const char* name;
        bool libraryPresent;
        bool enableExportPresent;
        std::wstring message;
    };
    const Row rows[] = {
        {"no library", false, true, L"Cannot load dwmapi.dll to call DwmEnableComposition."},
        {"no export", true, false, L"dwmapi.dll has no export DwmEnableComposition."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibraryLoader loader;
        loader.libraryPresent = row.libraryPresent;
        loader.enableExportPresent = row.enableExportPresent;
        {
            LateBoundLibrary dwmapi(loader, L"dwmapi.dll");
            try {
                // Bind has to throw here; returning reaches the ADD_FAILURE below, as a silent
                // success would otherwise pass the row.
                dwmapi.Bind<EnableComposition>("DwmEnableComposition");
                ADD_FAILURE() << "no error raised";
            } catch (const Error& error) {
                EXPECT_EQ(error.Message(), row.message);
            }
        }
        // In the "no export" row the library was loaded before the lookup failed, so zero shows
        // that the failed bind leaks no reference.
        EXPECT_EQ(loader.StillLoaded(), 0);
    }
}

TEST(LateBoundLibrary, ALoadThatFailedIsTriedAgainAtTheNextBind) {
    FakeLibraryLoader loader;
    loader.libraryPresent = false;
    LateBoundLibrary dwmapi(loader, L"dwmapi.dll");
    EXPECT_THROW(dwmapi.Bind<IsCompositionEnabled>("DwmIsCompositionEnabled"), Error);

    // The same object is kept while the fake starts to succeed, so a remembered failure would make
    // the second Bind throw.
    loader.libraryPresent = true;
    loader.compositionOn = true;
    std::int32_t enabled = 0;
    EXPECT_EQ(dwmapi.Bind<IsCompositionEnabled>("DwmIsCompositionEnabled")(&enabled), FakeLibraryLoader::kSOk);
    EXPECT_EQ(enabled, 1);
    // Both attempts appear as requests, while loads counts just the one that succeeded.
    EXPECT_EQ(loader.loadRequests, (std::vector<std::wstring>{L"dwmapi.dll", L"dwmapi.dll"}));
    EXPECT_EQ(loader.loads, 1);
}

TEST(LateBoundExport, WithALibraryOfItsOwnLoadsItAtTheFirstCallAndGivesItBackWithTheExport) {
    FakeLibraryLoader loader;
    {
        LateBoundExport<EnableComposition> enableComposition(loader, L"dwmapi.dll", "DwmEnableComposition");
        EXPECT_TRUE(loader.loadRequests.empty());
        EXPECT_EQ(enableComposition(1), FakeLibraryLoader::kSOk);
        EXPECT_EQ(enableComposition(0), FakeLibraryLoader::kSOk);
        EXPECT_EQ(loader.requests, (std::vector<std::uint32_t>{1, 0}));
        EXPECT_EQ(loader.loads, 1);
        // Two calls with a single lookup show that the function found at the first call is kept
        // for the second.
        EXPECT_EQ(loader.lookedUpExports, std::vector<std::string>{"DwmEnableComposition"});
    }
    EXPECT_EQ(loader.StillLoaded(), 0);
}

TEST(SystemLibrary, FindLoadedTakesAReferenceToALoadedLibraryAndNeverLoadsOne) {
    struct Row {
        const char* name;
        bool alreadyLoaded;
        // How often the export itself runs: 0 when nothing is loaded, because Find on an empty
        // library yields a null that the if below skips.
        int expectedQueries;
    };
    const Row rows[] = {
        {"loaded", true, 1},
        {"not loaded", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibraryLoader loader;
        loader.libraryAlreadyLoaded = row.alreadyLoaded;
        {
            const SystemLibrary dwmapi = SystemLibrary::FindLoaded(loader, L"dwmapi.dll");
            EXPECT_EQ(static_cast<bool>(dwmapi), row.alreadyLoaded);
            std::int32_t enabled = 0;
            if (const auto isCompositionEnabled = dwmapi.Find<IsCompositionEnabled>("DwmIsCompositionEnabled")) {
                isCompositionEnabled(&enabled);
            }
            EXPECT_EQ(loader.queries, row.expectedQueries);
            // The reference taken by FindLoaded counts as held until the scope closes, even though
            // no load was requested.
            EXPECT_EQ(loader.StillLoaded(), row.alreadyLoaded ? 1 : 0);
        }
        EXPECT_EQ(loader.loadedLookups, std::vector<std::wstring>{L"dwmapi.dll"});
        EXPECT_TRUE(loader.loadRequests.empty());
        EXPECT_EQ(loader.StillLoaded(), 0);
    }
}

TEST(SystemLibrary, AMovedReferenceIsGivenBackOnce) {
    FakeLibraryLoader loader;
    {
        SystemLibrary first = SystemLibrary::Load(loader, L"dwmapi.dll");
        SystemLibrary second = SystemLibrary::Load(loader, L"dwmapi.dll");
        // Assignment has to free the reference that second already held, hence one free here, and
        // leave first with nothing to free.
        second = std::move(first);
        EXPECT_EQ(loader.frees, 1);
        const SystemLibrary third(std::move(second));
        EXPECT_TRUE(third.Find<IsCompositionEnabled>("DwmIsCompositionEnabled"));
        EXPECT_EQ(loader.frees, 1);
    }
    // Two loads are matched by two frees: one from the assignment, one from third; the emptied
    // first and second add none.
    EXPECT_EQ(loader.loads, 2);
    EXPECT_EQ(loader.frees, 2);
}

}  // namespace
}  // namespace platform
