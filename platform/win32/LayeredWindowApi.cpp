#include "platform/win32/LayeredWindowApi.h"

#include "platform/win32/LastError.h"

namespace platform {

namespace {

class Win32LayeredWindowApi final : public LayeredWindowApi {
public:
    // A step the system did not take must never be timed as a fast one.
    void SetAlpha(HWND window, BYTE alpha) override {
        if (!SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA)) throw LastError(L"SetLayeredWindowAttributes");
    }
};

}  // namespace

LayeredWindowApi& SystemLayeredWindowApi() {
    static Win32LayeredWindowApi api;
    return api;
}

}  // namespace platform
