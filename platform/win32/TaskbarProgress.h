#pragma once
#include <windows.h>

#include "platform/win32/ComPtr.h"

struct ITaskbarList3;

namespace platform {

// The progress shown on a window's taskbar button (Windows 7 and later). Where the taskbar cannot show it, on
// older systems or without a shell, every call does nothing.
class TaskbarProgress {
public:
    explicit TaskbarProgress(HWND window);
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    void Show(int done, int total);
    void Clear();

private:
    HWND window_;
    ComPtr<ITaskbarList3> taskbar_;
};

}  // namespace platform
