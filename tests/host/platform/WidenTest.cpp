/*
 * Checks that bytes widen by value: 0xE9 becomes U+00E9 without UTF-8 decoding or sign extension,
 * and an embedded null does not end the text.
 */
#include "platform/Widen.h"

#include <gtest/gtest.h>

namespace {

TEST(Widen, KeepsEachByteAsTheCharacterOfItsValue) {
    const struct {
        std::string_view text;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"btnRunTestClick", L"btnRunTestClick"},
        {"Dwm\x7f", L"Dwm\x7f"},
        {"caf\xe9", L"caf\u00e9"},
        {std::string_view("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Widen(c.text), c.wide) << "text: " << c.text;
}

}  // namespace
