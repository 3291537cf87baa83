#pragma once
#include <windows.h>

#include "platform/win32/Application.h"

// Handles what waits in the queue between two fades of a series, so the window repaints and a close goes through,
// while the user's clicks and keys on the window are dropped: a click on "Run Test" must not start a test in
// the middle of a series. Esc, the close box and Alt+F4 still count. True once the user asked the series to stop:
// Esc, or the program closing (the quit is put back for the message loop).
bool HandleMessagesBetweenFades(HWND mainWindow, const platform::TApplication& application);
