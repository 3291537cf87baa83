/*
 * Checks two pure functions used on the program's path and parameters: one derives a title from
 * the executable path, the other looks for a switch among the parameters.
 */
#include "platform/AcverSwitch.h"
#include "platform/ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

// The directory is dropped at the last slash of either kind, the rest is cut at its first dot, and
// letters after the first are lowered. The first letter is kept as it is, so "vitrolux.exe" stays
// "vitrolux".
TEST(ApplicationTitle, ComesFromTheExecutableName) {
    const struct {
        std::wstring path;
        std::wstring title;
    } cases[] = {
        {L"C:\\Program Files\\Vitrolux\\Vitrolux.exe", L"Vitrolux"},
        {L"C:\\Tools\\VITROLUX.EXE", L"Vitrolux"},
        {L"vitrolux.exe", L"vitrolux"},
        {L"Z:/build/app/Vitro.Lux.exe", L"Vitro"},
        {L"C:\\dir.with.dots\\NoExtension", L"Noextension"},
        {L"C:\\x\\.hidden", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ApplicationTitleFromExePath(c.path), c.title) << std::string(c.path.begin(), c.path.end());
    }
}

// A parameter has to match in full: a blank, a further letter or an embedded null, which makes the
// length 7 instead of 6, rules it out.
TEST(AcverSwitch, MatchesOnlyTheExactSwitchInAnyLetterCase) {
    const struct {
        std::vector<std::wstring> parameters;
        bool shows;
    } cases[] = {
        {{}, false},
        {{L"/acver"}, true},
        {{L"/ACVER"}, true},
        {{L"/AcVeR"}, true},
        {{L"other", L"/acver"}, true},
        {{L"/acver", L"/ACVER"}, true},
        {{L"acver"}, false},
        {{L"-acver"}, false},
        {{L"/acverx"}, false},
        {{L"/acver "}, false},
        {{L" /acver"}, false},
        {{std::wstring(L"/acver\0", 7)}, false},
        {{L"/\u0130cver"}, false},  // only ASCII letters fold
        {{L""}, false},
    };
    for (const auto& c : cases) {
        std::wstring joined;
        for (const auto& p : c.parameters) joined += L"[" + p + L"]";
        EXPECT_EQ(platform::HasAcverSwitch(c.parameters), c.shows) << std::string(joined.begin(), joined.end());
    }
}

}  // namespace
