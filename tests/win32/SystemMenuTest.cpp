// Commands added to the system menu of the real main window, and their way back to the program.
#include <windows.h>

#include <string>

#include "LayerFixture.h"
#include "platform/win32/SystemMenu.h"

namespace layer_test {
namespace {

std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return text;
}

class SystemMenuTest : public LayerTest {};

TEST_F(SystemMenuTest, AddsTheCommandsBelowASeparatorAndGreysOnRequest) {
    CountingForm& form = ShowMainWindow();
    HMENU menu = GetSystemMenu(form.Handle(), FALSE);
    const int before = GetMenuItemCount(menu);
    platform::AppendSystemMenuCommands(form.Handle(), {{0x0100, L"Run Test Series..."}, {0x0110, L"Copy Results"}});

    ASSERT_EQ(GetMenuItemCount(menu), before + 3);
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(before), MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(ItemText(menu, before + 1), L"Run Test Series...");
    EXPECT_EQ(ItemText(menu, before + 2), L"Copy Results");

    platform::EnableSystemMenuCommand(form.Handle(), 0x0110, false);
    EXPECT_TRUE(GetMenuState(menu, 0x0110, MF_BYCOMMAND) & MF_GRAYED);
    platform::EnableSystemMenuCommand(form.Handle(), 0x0110, true);
    EXPECT_FALSE(GetMenuState(menu, 0x0110, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(SystemMenuTest, HandsTheProgramsCommandsToTheFormAndLeavesTheSystemsAlone) {
    CountingForm& form = ShowMainWindow();
    std::vector<UINT> commands;
    form.OnSystemCommand = [&](UINT command) {
        commands.push_back(command);
        return command == 0x0100;
    };
    // The system may set the low four bits; the form looks at the command without them.
    SendMessageW(form.Handle(), WM_SYSCOMMAND, 0x0100 | 0x2, 0);
    SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(commands, (std::vector<UINT>{0x0100, SC_MINIMIZE}));
    EXPECT_TRUE(IsIconic(form.Handle())) << "the system's own command did not reach it";
}

}  // namespace
}  // namespace layer_test
