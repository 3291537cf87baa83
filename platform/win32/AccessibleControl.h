#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/ComPtr.h"

namespace platform {

// What a control tells an accessibility client about itself where the system's standard object for its window
// would say too little. Every answer left empty is the standard object's.
class AccessibleFacts {
public:
    virtual std::optional<std::wstring> AccessibleName() const { return std::nullopt; }
    virtual std::optional<long> AccessibleRole() const { return std::nullopt; }
    // Added to the standard object's state.
    virtual long AccessibleStateAdded() const { return 0; }
    virtual std::optional<std::wstring> AccessibleDescription() const { return std::nullopt; }
    virtual std::optional<std::wstring> AccessibleValue() const { return std::nullopt; }
    virtual std::optional<std::wstring> AccessibleDefaultAction() const { return std::nullopt; }
    // false: the standard object does its own default action.
    virtual bool DoAccessibleDefaultAction() { return false; }

protected:
    ~AccessibleFacts() = default;
};

class AccessibleObject;

// The accessible object of one control's window, made when a client first asks for it (WM_GETOBJECT), so a run
// without an accessibility client neither loads oleacc nor makes a COM object. A client may keep the object
// after the window has gone; from then on it answers CO_E_OBJNOTCONNECTED.
class AccessibleControl {
public:
    explicit AccessibleControl(AccessibleFacts& facts);
    ~AccessibleControl();
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;

    // Whether a WM_GETOBJECT asks for the window's client object, the one this class answers for.
    static bool AsksForClientObject(LPARAM objectId);
    // The answer to WM_GETOBJECT for the client object of `window`.
    LRESULT Answer(HWND window, WPARAM flags);
    // Called when the window is destroyed.
    void Disconnect();

private:
    AccessibleFacts& facts_;
    ComPtr<AccessibleObject> object_;
};

}  // namespace platform
