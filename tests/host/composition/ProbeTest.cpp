/*
 * Checks a probe that decides from the system version and dwmapi whether glass composition is on.
 * The version comes first and can settle the answer without loading anything; after that come the
 * library, its export, the result code and the flag. The fakes count loads and frees, so the tests
 * also hold the probe to releasing what it loaded, on the error path too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "composition/GlassCompositionProbe.h"
#include "doubles/FakeLibraryLoader.h"
#include "doubles/FakeOsVersionSource.h"

namespace composition {
namespace {

constexpr std::uint32_t kNt = 2;
constexpr std::uint32_t kWindows9x = 1;

// Each negative row breaks one condition and leaves the others favourable, so dropping any single
// check from the probe makes a row fail.
TEST(GlassCompositionProbe, IsOnOnlyForANtSystemFrom6WhoseDwmapiAnswersSOkWithASetFlag) {
    struct Row {
        const char* name;
        std::optional<platform::OsVersionInfo> version;
        bool libraryPresent;
        bool queryExportPresent;
        std::int32_t queryResult;
        bool flag;
        bool expected;
        // Tells whether the probe should get as far as requesting the library. It is false for the
        // rows where the version alone decides.
        bool loadAsked;
    };
    constexpr std::int32_t ok = FakeLibraryLoader::kSOk;
    const Row rows[] = {
        {"version query fails", std::nullopt, true, true, ok, true, false, false},
        {"not NT", platform::OsVersionInfo{kWindows9x, 6, 1}, true, true, ok, true, false, false},
        {"major 5", platform::OsVersionInfo{kNt, 5, 2}, true, true, ok, true, false, false},
        {"library missing", platform::OsVersionInfo{kNt, 6, 1}, false, true, ok, true, false, true},
        {"export missing", platform::OsVersionInfo{kNt, 6, 1}, true, false, ok, true, false, true},
        {"failing HRESULT", platform::OsVersionInfo{kNt, 6, 1}, true, true, FakeLibraryLoader::kEFail, true,
         false, true},
        {"S_FALSE, flag set", platform::OsVersionInfo{kNt, 6, 1}, true, true, FakeLibraryLoader::kSFalse, true,
         false, true},
        {"S_OK, flag clear", platform::OsVersionInfo{kNt, 6, 1}, true, true, ok, false, false, true},
        {"on", platform::OsVersionInfo{kNt, 6, 1}, true, true, ok, true, true, true},
        {"on, 10.0", platform::OsVersionInfo{kNt, 10, 0}, true, true, ok, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeOsVersionSource versions;
        versions.answer = row.version;
        FakeLibraryLoader loader;
        loader.libraryPresent = row.libraryPresent;
        loader.queryExportPresent = row.queryExportPresent;
        loader.queryResult = row.queryResult;
        loader.compositionOn = row.flag;

        EXPECT_EQ(GlassCompositionProbe(versions, loader), row.expected);

        // Compares the whole list of requests, so a second load or a different library name fails
        // as well as a missing request.
        const std::vector<std::wstring> expectedRequests =
            row.loadAsked ? std::vector<std::wstring>{L"dwmapi.dll"} : std::vector<std::wstring>{};
        EXPECT_EQ(loader.loadRequests, expectedRequests);
        // Every load needs its matching free, including the rows where the export is missing or
        // the query fails.
        EXPECT_EQ(loader.frees, loader.loads);
    }
}

// Unlike a missing export, which reads as off, an exception raised inside the call must pass
// through to the caller, with the library freed on the way.
TEST(GlassCompositionProbe, FreesTheLibraryWhenTheExportRaises) {
    FakeOsVersionSource versions;
    versions.answer = platform::OsVersionInfo{kNt, 6, 1};
    FakeLibraryLoader loader;
    loader.queryRaises = true;

    EXPECT_THROW(GlassCompositionProbe(versions, loader), std::runtime_error);

    // Confirms that the exception came after a load; otherwise the free count below would prove
    // nothing.
    EXPECT_EQ(loader.loads, 1);
    EXPECT_EQ(loader.frees, 1);
}

TEST(GlassCompositionProbe, AsksTheSystemAfreshAtEveryCall) {
    FakeOsVersionSource versions;
    versions.answer = platform::OsVersionInfo{kNt, 6, 1};
    FakeLibraryLoader loader;
    loader.compositionOn = true;

    EXPECT_TRUE(GlassCompositionProbe(versions, loader));
    // The composition flag stays on here, so the answer turns false because of the version alone.
    versions.answer = platform::OsVersionInfo{kNt, 5, 1};
    EXPECT_FALSE(GlassCompositionProbe(versions, loader));
    versions.answer = platform::OsVersionInfo{kNt, 6, 2};
    loader.compositionOn = false;
    EXPECT_FALSE(GlassCompositionProbe(versions, loader));

    EXPECT_EQ(versions.queries, 3);
    // Three version queries but two loads: the middle call stops at version 5.1 and never reaches
    // the library.
    EXPECT_EQ(loader.loads, 2);
    EXPECT_EQ(loader.frees, 2);
}

}  // namespace
}  // namespace composition
