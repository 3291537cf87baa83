#pragma once
#include <windows.h>

#include "platform/win32/Application.h"

// Handles what waits in the queue between two fades of a series, so the window repaints and a close goes through,
// while the user's clicks and keys on the window are dropped: a click on "Run Test" must not start a test in
// the middle of a series. Esc, the close box and Alt+F4 still count. True once the user asked the series to stop:
// Esc, or the program closing (the quit is put back for the message loop). Once `sessionEnding` is true no more is
// read, and true comes back: the series must end and write its files before Windows's next message, WM_ENDSESSION,
// comes in, after which the process may be ended at any moment.
bool HandleMessagesBetweenFades(HWND mainWindow, const platform::TApplication& application, const bool& sessionEnding);
