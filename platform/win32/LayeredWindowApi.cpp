#include "platform/win32/LayeredWindowApi.h"

namespace platform {

namespace {

class Win32LayeredWindowApi final : public LayeredWindowApi {
public:
    void SetAlpha(HWND window, BYTE alpha) override { SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA); }
};

}  // namespace

LayeredWindowApi& SystemLayeredWindowApi() {
    static Win32LayeredWindowApi api;
    return api;
}

}  // namespace platform
