#pragma once
#include <windows.h>

#include <initializer_list>

namespace platform {

struct SystemMenuCommand {
    UINT id;  // below 0xF000 and a multiple of 16: the system keeps the low four bits of WM_SYSCOMMAND for itself
    const wchar_t* text;
};

// The command a WM_SYSCOMMAND names, without the low four bits the system keeps for itself.
inline UINT SystemCommandOf(WPARAM wParam) { return static_cast<UINT>(wParam & 0xFFF0); }

// Adds commands below a separator at the end of a window's system menu (the icon menu, Alt+Space).
void AppendSystemMenuCommands(HWND window, std::initializer_list<SystemMenuCommand> commands);
// Greys a command out, or makes it available again.
void EnableSystemMenuCommand(HWND window, UINT id, bool enabled);

}  // namespace platform
