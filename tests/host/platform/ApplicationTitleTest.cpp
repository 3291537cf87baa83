/*
 * Checks that the title is the file name after the last slash or backslash, cut at its first dot,
 * with its first letter kept and the later ones in lower case: VITROLUX.EXE gives Vitrolux.
 */
#include "platform/ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
