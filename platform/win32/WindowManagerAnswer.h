#pragma once
#include <windows.h>

namespace platform {

// Under Wine on a desktop with a window manager, maximising or restoring a window is only a request: the manager
// answers later, and Wine applies the answer when the thread next reads its messages, so an answer that comes
// after the opposite request wins. This shows the window maximised or normal and waits with a deadline until the
// manager has answered and the window holds the state asked for, asking again when a late answer changed it. Only the
// window system's sizing and paint work is done meanwhile; input stays queued. On Windows ShowWindow is final and
// this returns at once; under Wine with no manager, only a restore waits, a moment, to see that none answers.
void ShowMaximizedOrNormal(HWND window, bool maximized);

}  // namespace platform
