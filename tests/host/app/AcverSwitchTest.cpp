/*
 * Checks which command-line parameter lists count as asking for /acver. One exact match anywhere
 * in the list is enough, while a missing slash, extra characters, spaces or a trailing null
 * character make a parameter miss.
 */
#include "app/AcverSwitch.h"

#include <gtest/gtest.h>

namespace {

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
        // Brackets keep parameter borders and stray spaces visible in a failure message.
        std::wstring joined;
        for (const auto& p : c.parameters) joined += L"[" + p + L"]";
        EXPECT_EQ(HasAcverSwitch(c.parameters), c.shows) << std::string(joined.begin(), joined.end());
    }
}

}  // namespace
