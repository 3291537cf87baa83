#pragma once
#include <windows.h>

namespace platform {

// Seam over SetLayeredWindowAttributes, so tests can count the opacity changes that reach the system.
class LayeredWindowApi {
public:
    virtual ~LayeredWindowApi() = default;
    virtual void SetAlpha(HWND window, BYTE alpha) = 0;
};

LayeredWindowApi& SystemLayeredWindowApi();

}  // namespace platform
