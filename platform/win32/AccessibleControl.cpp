#include "platform/win32/AccessibleControl.h"

#include "platform/win32/AccessibilityLibrary.h"
#include "platform/win32/AccessibleObject.h"

namespace platform {

AccessibleControl::~AccessibleControl() { Disconnect(); }

bool AccessibleControl::AsksForClientObject(LPARAM objectId) {
    // The id arrives as a 32-bit value; on 64-bit Windows the upper half of lParam is not to be trusted.
    return static_cast<LONG>(static_cast<DWORD>(objectId)) == OBJID_CLIENT;
}

LRESULT AccessibleControl::Answer(HWND window, WPARAM flags) {
    AccessibilityLibrary& library = TheAccessibilityLibrary();
    if (!object_) {
        IAccessible* standard = nullptr;
        const HRESULT made = library.createStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                          reinterpret_cast<void**>(&standard));
        if (FAILED(made)) return made;
        object_ = new AccessibleObject(facts_, standard);
    }
    return library.lresultFromObject(__uuidof(IAccessible), flags, object_);
}

void AccessibleControl::Disconnect() {
    if (!object_) return;
    object_->Disconnect();
    object_->Release();
    object_ = nullptr;
}

}  // namespace platform
