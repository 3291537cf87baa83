#pragma once

#include <windows.h>

#include <optional>

namespace bench {

// Milliseconds since `start`, a QueryPerformanceCounter reading.
double MillisecondsSince(LARGE_INTEGER start);

// Shown and painted, judged alike for every program and window: the window is visible, its thread has come back
// to its message loop (it answers WM_NULL) and neither it nor a visible child has anything left to paint.
bool ShownAndPainted(HWND window);

// Polls every millisecond from the moment of `start` until the process's top-level window of `className` is shown
// and painted; the milliseconds that took, or nothing at the harness's deadline.
std::optional<double> MillisecondsToPainted(LARGE_INTEGER start, DWORD processId, const wchar_t* className);

}  // namespace bench
