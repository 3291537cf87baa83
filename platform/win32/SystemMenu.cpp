/*
 * Adds commands to a window's system menu and greys them by identifier.
 */
#include "platform/win32/SystemMenu.h"

namespace platform {

void AppendSystemMenuCommands(HWND window, std::initializer_list<SystemMenuCommand> commands) {
    // FALSE asks for the window's own copy of the menu; TRUE would reset it to the default.
    HMENU menu = GetSystemMenu(window, FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const SystemMenuCommand& command : commands) AppendMenuW(menu, MF_STRING, command.id, command.text);
}

void EnableSystemMenuCommand(HWND window, UINT id, bool enabled) {
    EnableMenuItem(GetSystemMenu(window, FALSE), id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace platform
