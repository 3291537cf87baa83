/*
 * Checks the memo of the real main window through its own methods and through raw edit control
 * messages. Texts and selections are set up with messages, so that only the method under test does
 * the work. The memo starts with a line from the design, which SetText replaces where a test needs
 * a known text.
 */
#include <windows.h>

#include "LayerFixture.h"
#include "platform/win32/Memo.h"

namespace layer_test {
namespace {

class MemoTest : public LayerTest {
protected:
    // A failed assertion here keeps the test body from running, so the tests can use memo_
    // unchecked.
    void SetUp() override {
        LayerTest::SetUp();
        memo_ = ShowMainWindow().Control<platform::TsMemo>("mmo1");
        ASSERT_NE(memo_, nullptr);
    }
    void SetText(const std::wstring& text) { SendMessageW(memo_->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); }

    platform::TsMemo* memo_ = nullptr;
};

TEST_F(MemoTest, StartsWithTheDesignLineAndTheStylesOfAWrappingEditableMemo) {
    EXPECT_EQ(memo_->Text(), L"mmo1");
    const LONG_PTR style = GetWindowLongPtrW(memo_->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & ES_AUTOHSCROLL) << "the memo must wrap words";
    EXPECT_FALSE(style & ES_READONLY);
    EXPECT_TRUE(style & WS_TABSTOP);
}

// If the text is empty or ends in a line break, the item is added with one more break after it.
// Otherwise a break goes before the item and none after: "a" and "b" give "a\r\nb".
TEST_F(MemoTest, AppendsByTheRuleOnARealEditControl) {
    const struct {
        std::wstring before, item, after;
    } cases[] = {
        {L"", L"Windows7 AeroGlass is set ON\r\n", L"Windows7 AeroGlass is set ON\r\n\r\n"},
        {L"Aero turned OFF\r\n\r\n", L"Aero turned ON\r\n", L"Aero turned OFF\r\n\r\nAero turned ON\r\n\r\n"},
        {L"", L"\r\n", L"\r\n\r\n"},
        {L"x\r\n\r\ntyped", L"Aero turned ON\r\n", L"x\r\n\r\ntyped\r\nAero turned ON\r\n"},
        {L"a", L"b", L"a\r\nb"},
    };
    for (const auto& c : cases) {
        SetText(c.before);
        memo_->Add(c.item);
        EXPECT_EQ(memo_->Text(), c.after) << "before: " << std::string(c.before.begin(), c.before.end());
    }
}

TEST_F(MemoTest, AppendReplacesTheSelectionWithTheCaretAtTheEndAndCannotBeUndone) {
    SetText(L"first line\r\nsecond");
    // A selection in the middle shows that the item goes to the end all the same and overwrites
    // nothing. Afterwards start and end both stand at 26, the length of the new text.
    SendMessageW(memo_->Handle(), EM_SETSEL, 2, 8);
    memo_->Add(L"item\r\n");
    const std::wstring expected = L"first line\r\nsecond\r\nitem\r\n";
    EXPECT_EQ(memo_->Text(), expected);
    DWORD start = 0, end = 0;
    SendMessageW(memo_->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, expected.size());
    EXPECT_EQ(end, expected.size());
    EXPECT_EQ(SendMessageW(memo_->Handle(), EM_CANUNDO, 0, 0), 0);
}

TEST_F(MemoTest, HasNoLengthLimitOfItsOwn) {
    // A megabyte of typed text in ordinary lines, the last without a line break.
    std::wstring text;
    const std::wstring line(76, L'x');
    while (text.size() < 1024 * 1024) text += line + L"\r\n";
    // Each line takes 78 characters with its break, so the loop stops after 13444 lines, just over
    // the megabyte. This unbroken end makes Add put a break before its item.
    text += L"last line typed";
    SetText(text);
    // Makes sure that the whole text arrived, so that a shortfall later can only come from Add.
    ASSERT_EQ(static_cast<std::size_t>(GetWindowTextLengthW(memo_->Handle())), text.size());

    memo_->Add(L"Aero turned ON\r\n");
    EXPECT_EQ(memo_->Text(), text + L"\r\nAero turned ON\r\n");
}

// Characters 3 to 6 are selected; the end has to move back to 3, not the start forward to 7.
TEST_F(MemoTest, SelLengthZeroKeepsTheStartAndDropsTheSelection) {
    SetText(L"0123456789");
    SendMessageW(memo_->Handle(), EM_SETSEL, 3, 7);
    memo_->SetSelLength(0);
    DWORD start = 0, end = 0;
    SendMessageW(memo_->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);
}

TEST_F(MemoTest, ClearEmptiesTheWholeText) {
    memo_->Clear();
    EXPECT_EQ(memo_->Text(), L"");
}

// The label's bottom edge equals the memo's top edge, so the two touch without a gap or an
// overlap.
TEST_F(MemoTest, BoundCaptionSitsOnTheMemosTopLeftCorner) {
    const platform::TLabel* caption = memo_->BoundLabel();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Caption(), L"Test Results:");
    const RECT label = caption->BoundsRect();
    const RECT memo = memo_->BoundsRect();
    EXPECT_EQ(label.left, memo.left);
    EXPECT_EQ(label.bottom, memo.top);
}

}  // namespace
}  // namespace layer_test
