#include "platform/win32/AccessibleControl.h"

#include <utility>

#include "platform/win32/AccessibilityLibrary.h"
#include "platform/win32/AccessibleObject.h"

namespace platform {

// Defined where AccessibleObject is complete: a constructor may run its members' destructors.
AccessibleControl::AccessibleControl(AccessibleFacts& facts) : facts_(facts) {}

AccessibleControl::~AccessibleControl() { Disconnect(); }

bool AccessibleControl::AsksForClientObject(LPARAM objectId) {
    // The id arrives as a 32-bit value; on 64-bit Windows the upper half of lParam is not to be trusted.
    return static_cast<LONG>(static_cast<DWORD>(objectId)) == OBJID_CLIENT;
}

LRESULT AccessibleControl::Answer(HWND window, WPARAM flags) {
    AccessibilityLibrary& library = TheAccessibilityLibrary();
    if (!object_) {
        ComPtr<IAccessible> standard;
        const HRESULT made = library.createStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                          reinterpret_cast<void**>(standard.Out()));
        if (FAILED(made)) return made;
        object_ = ComPtr<AccessibleObject>(new AccessibleObject(facts_, std::move(standard)));
    }
    return library.lresultFromObject(__uuidof(IAccessible), flags, object_.Get());
}

void AccessibleControl::Disconnect() {
    if (!object_) return;
    object_->Disconnect();
    object_.Reset();
}

}  // namespace platform
