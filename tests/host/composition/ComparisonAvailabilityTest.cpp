/*
 * Checks on which systems composition can be compared in both states. Versions 6.0 and 6.1 with a
 * loadable library qualify; older and newer versions do not.
 */
#include <gtest/gtest.h>

#include "composition/ComparisonAvailability.h"
#include "doubles/FakeLibraryLoader.h"
#include "platform/DwmApi.h"

namespace composition {
namespace {

TEST(ComparisonAvailability, OnlyVistaAndSevenWithAWorkingLibrary) {
    struct Row {
        const char* name;
        std::int32_t major;
        std::int32_t minor;
        bool libraryPresent;
        bool available;
    };
    const Row rows[] = {
        {"Vista", 6, 0, true, true},          {"7", 6, 1, true, true},
        {"8 keeps it on", 6, 2, true, false}, {"XP has none", 5, 1, true, false},
        {"10", 10, 0, true, false},           {"7 without dwmapi", 6, 1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeLibraryLoader loader;
        loader.libraryPresent = row.libraryPresent;
        platform::DwmApi dwm(loader);
        // The version is passed in directly, so the result does not depend on the machine running
        // the test.
        CompositionService service({row.major, row.minor}, dwm);
        // A missing library on 6.1 must give a plain false; an exception would fail the row.
        EXPECT_EQ(CanCompareComposition(service), row.available);
    }
}

}  // namespace
}  // namespace composition
