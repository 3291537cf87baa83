#include "platform/win32/TaskbarProgress.h"

#include <shobjidl.h>

#include "platform/win32/ComLibrary.h"

namespace platform {
namespace {

// Spelt out here rather than linked from the uuid library, which would bring the shell's import with it.
constexpr CLSID kTaskbarList = {0x56fdf344, 0xfd6d, 0x11d0, {0x95, 0x8a, 0x00, 0x60, 0x97, 0xc9, 0xa0, 0x90}};
constexpr IID kTaskbarList3 = {0xea1afb91, 0x9e28, 0x4b86, {0x90, 0xe9, 0x9e, 0x9f, 0x8a, 0x5e, 0xef, 0xaf}};

}  // namespace

TaskbarProgress::TaskbarProgress(HWND window) : window_(window) {
    // Before Windows 7 the taskbar list has no third interface, and the progress is simply not shown.
    if (FAILED(CreateComInstance(kTaskbarList, kTaskbarList3, reinterpret_cast<void**>(taskbar_.Out()))) ||
        FAILED(taskbar_->HrInit())) {
        taskbar_.Reset();
    }
}

// Defined where ITaskbarList3 is complete, for the member that releases it.
TaskbarProgress::~TaskbarProgress() = default;

void TaskbarProgress::Show(int done, int total) {
    if (!taskbar_) return;
    taskbar_->SetProgressState(window_, TBPF_NORMAL);
    taskbar_->SetProgressValue(window_, static_cast<ULONGLONG>(done), static_cast<ULONGLONG>(total));
}

void TaskbarProgress::Clear() {
    if (taskbar_) taskbar_->SetProgressState(window_, TBPF_NOPROGRESS);
}

}  // namespace platform
