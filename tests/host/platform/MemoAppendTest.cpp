/*
 * Checks the text appended to a memo, where a single CR LF is added on one side of the item: after
 * it when the memo is empty or ends in CR LF, before it otherwise.
 */
#include "platform/MemoAppend.h"

#include <gtest/gtest.h>

namespace {

// The old text influences the result through one flag alone, so "typed" with an empty item gains
// just the leading break.
std::wstring AppendTo(const std::wstring& text, std::wstring_view item) {
    return text + platform::TextToAppend(platform::IsEmptyOrEndsWithLineBreak(text), item);
}

struct AppendCase {
    const char* name;
    std::wstring before;
    std::wstring item;
    std::wstring after;
};

TEST(MemoAppend, FollowsTheAppendRule) {
    const AppendCase cases[] = {
        {"empty memo, item ending in CR LF", L"", L"Windows7 AeroGlass is set ON\r\n",
         L"Windows7 AeroGlass is set ON\r\n\r\n"},
        {"text ending in CR LF", L"Aero turned OFF\r\n\r\n", L"Aero turned ON\r\n",
         L"Aero turned OFF\r\n\r\nAero turned ON\r\n\r\n"},
        {"item that is CR LF alone", L"", L"\r\n", L"\r\n\r\n"},
        {"user typed at the end", L"x\r\n\r\nnotes", L"Aero turned ON\r\n", L"x\r\n\r\nnotes\r\nAero turned ON\r\n"},
        {"text ending in a bare CR is not a line end", L"a\r", L"b", L"a\r\r\nb"},
        {"text ending in a bare LF is not a line end", L"a\n", L"b", L"a\n\r\nb"},
        {"empty item on a typed line", L"typed", L"", L"typed\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppendTo(c.before, c.item), c.after) << c.name;
    }
}

// The second append works on the result of the first, whose closing CR LF keeps the added break
// behind the item.
TEST(MemoAppend, TwoReportsFromEmptyLeaveOneEmptyLineAfterEach) {
    std::wstring text;
    text = AppendTo(text, L"Aero turned OFF\r\n");
    text = AppendTo(text, L"Aero turned ON\r\n");
    EXPECT_EQ(text, L"Aero turned OFF\r\n\r\nAero turned ON\r\n\r\n");
}

}  // namespace
