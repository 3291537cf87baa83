// The chart window on a real window: every font it makes for a picture is gone once the picture is, and a paint
// that fails ends its paint and is reported once.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "LayerFixture.h"
#include "platform/win32/DibCanvas.h"
#include "platform/win32/MessageFont.h"
#include "ui/ChartWindow.h"

namespace layer_test {
namespace {

// A device context starts out with the stock system font selected, so finding this font there
// means no other font is selected at that moment.
HGDIOBJ StockFont() { return GetStockObject(SYSTEM_FONT); }

TEST(MessageFontDrawing, TakesItsFontOutOfTheCanvasAndDeletesIt) {
    const platform::DibCanvas canvas(SIZE{40, 30}, L"the test picture");
    HGDIOBJ used = nullptr;
    // The handle is taken inside the callback because the message font is selected only while the
    // drawing runs.
    platform::DrawWithMessageFont(canvas.Dc(), 96, [&] { used = GetCurrentObject(canvas.Dc(), OBJ_FONT); });
    ASSERT_NE(used, nullptr);
    EXPECT_NE(used, StockFont()) << "the message font was not selected";
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_FONT), StockFont());
    // GetObjectType gives 0 for a handle that no longer names a GDI object, which is how a deleted
    // font is recognised.
    EXPECT_EQ(GetObjectType(used), 0u) << "the font outlived its drawing";
}

class ChartWindowTest : public LayerTest {
protected:
    void Open(ChartWindow::Events events) {
        chart_ = std::make_unique<ChartWindow>(nullptr, std::move(events));
        chart_->Show();
    }
    // Paints at once, without reading the queue: a window left invalid would otherwise be painted for ever.
    void Repaint() {
        InvalidateRect(chart_->Handle(), nullptr, FALSE);
        UpdateWindow(chart_->Handle());
    }
    void PressCtrlC() {
        // A sent WM_KEYDOWN does not change the key state that GetKeyState reads, so Ctrl is
        // marked as down in this thread's own table first. The high bit, 0x80, means held. It is
        // cleared again afterwards, so that later messages do not see Ctrl pressed.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(chart_->Handle(), WM_KEYDOWN, 'C', 1);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    }
    void TearDown() override {
        // The window goes first, while the application object held by the base fixture still
        // exists.
        chart_.reset();
        LayerTest::TearDown();
    }

    std::unique_ptr<ChartWindow> chart_;
};

TEST_F(ChartWindowTest, EveryFontAPictureUsedIsDeletedAfterAPaintAndACopy) {
    std::vector<HGDIOBJ> fonts;
    Open({[&](platform::DibCanvas& canvas, double) { fonts.push_back(GetCurrentObject(canvas.Dc(), OBJ_FONT)); },
          [] {}});
    Repaint();
    // Showing the window may already have painted, so the number of fonts so far is the baseline,
    // and the copy must add exactly one more.
    const std::size_t painted = fonts.size();
    ASSERT_GE(painted, 1u) << "no paint";
    PressCtrlC();
    ASSERT_EQ(fonts.size(), painted + 1) << "Ctrl+C made no picture";
    for (HGDIOBJ font : fonts) {
        EXPECT_NE(font, StockFont());
        EXPECT_EQ(GetObjectType(font), 0u) << "a chart font is left over";
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ChartWindowTest, APaintThatFailsEndsThePaintAndIsReportedOnce) {
    int paints = 0;
    Open({[&](platform::DibCanvas&, double) {
              ++paints;
              throw platform::Error(L"no picture");
          },
          [] {}});
    Repaint();
    Repaint();
    // Each Repaint sends one WM_PAINT, so a count of three also needs the paint made while the
    // window was opened. All of them throw, yet only one message may be kept.
    EXPECT_GE(paints, 3);
    RECT invalid{};
    EXPECT_FALSE(GetUpdateRect(chart_->Handle(), &invalid, FALSE)) << "the failed paint was not ended";
    EXPECT_EQ(errors_, std::vector<std::wstring>{L"no picture"});
}

TEST_F(ChartWindowTest, CommandsTurnedOffMakeNoPictureAndSaveNothing) {
    int pictures = 0;
    int saves = 0;
    Open({[&](platform::DibCanvas&, double) { ++pictures; }, [&] { ++saves; }});
    chart_->EnableCommands(false);
    const int painted = pictures;
    PressCtrlC();
    // The system command is sent directly, as choosing the menu item would do, so a greyed item
    // alone is not enough: the window itself must refuse the command. The same number finds the
    // item in the menu below.
    SendMessageW(chart_->Handle(), WM_SYSCOMMAND, 0x0100, 0);
    EXPECT_EQ(pictures, painted);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(GetMenuState(GetSystemMenu(chart_->Handle(), FALSE), 0x0100, MF_BYCOMMAND) & MF_GRAYED,
              static_cast<UINT>(MF_GRAYED));

    chart_->EnableCommands(true);
    SendMessageW(chart_->Handle(), WM_SYSCOMMAND, 0x0100, 0);
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace layer_test
