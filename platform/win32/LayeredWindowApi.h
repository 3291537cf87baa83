#pragma once
#include <windows.h>

namespace platform {

// Seam over SetLayeredWindowAttributes, so tests can count the opacity changes that reach the system.
class LayeredWindowApi {
public:
    virtual ~LayeredWindowApi() = default;
    // Throws SystemCallError when the system does not take the opacity.
    virtual void SetAlpha(HWND window, BYTE alpha) = 0;
};

LayeredWindowApi& SystemLayeredWindowApi();

}  // namespace platform
