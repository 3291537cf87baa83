#include "platform/win32/AccessibleControl.h"

#include <oleacc.h>

#include "platform/LibraryLoader.h"
#include "platform/win32/Application.h"

namespace platform {

namespace {

// oleacc and oleaut32 are loaded from the system directory when the first client asks, never at start-up: the
// program imports neither. They stay loaded.
struct AccessibilityLibrary {
    LateBoundLibrary oleacc{SystemLibraryLoader(), L"oleacc.dll"};
    LateBoundLibrary oleaut{SystemLibraryLoader(), L"oleaut32.dll"};
    LateBoundExport<HRESULT(HWND, LONG, REFIID, void**)> createStandardObject{oleacc, "CreateStdAccessibleObject"};
    LateBoundExport<LRESULT(REFIID, WPARAM, LPUNKNOWN)> lresultFromObject{oleacc, "LresultFromObject"};
    LateBoundExport<BSTR(const OLECHAR*, UINT)> allocString{oleaut, "SysAllocStringLen"};
};

AccessibilityLibrary& Library() {
    static AccessibilityLibrary library;
    return library;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT ReturnText(const std::wstring& text, BSTR* result) {
    if (!result) return E_INVALIDARG;
    *result = Library().allocString(text.data(), static_cast<UINT>(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

// Answers from the control's facts where it has them and from the system's standard object otherwise. The
// interfaces it hands out are its own only (IUnknown, IDispatch, IAccessible), so COM's identity rules hold.
class AccessibleObject final : public IAccessible {
public:
    AccessibleObject(AccessibleFacts& facts, IAccessible* standard) : facts_(&facts), standard_(standard) {}

    void Disconnect() {
        facts_ = nullptr;
        standard_->Release();
        standard_ = nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
        if (!result) return E_POINTER;
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
            IsEqualIID(iid, __uuidof(IAccessible))) {
            *result = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *result = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            if (standard_) standard_->Release();
            delete this;
        }
        return left;
    }

    // Clients use the IAccessible methods directly; late-bound calls through IDispatch are not offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return TextOr(child, &AccessibleFacts::AccessibleName, name, &IAccessible::get_accName);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return TextOr(child, &AccessibleFacts::AccessibleDescription, description, &IAccessible::get_accDescription);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return TextOr(child, &AccessibleFacts::AccessibleValue, value, &IAccessible::get_accValue);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return TextOr(child, &AccessibleFacts::AccessibleDefaultAction, action, &IAccessible::get_accDefaultAction);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!facts_) return CO_E_OBJNOTCONNECTED;
        if (!IsSelf(child) || !role) return standard_->get_accRole(child, role);
        const std::optional<long> own = facts_->AccessibleRole();
        if (!own) return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = *own;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!facts_) return CO_E_OBJNOTCONNECTED;
        const HRESULT result = standard_->get_accState(child, state);
        if (SUCCEEDED(result) && IsSelf(child) && state->vt == VT_I4) state->lVal |= facts_->AccessibleStateAdded();
        return result;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!facts_) return CO_E_OBJNOTCONNECTED;
        if (!IsSelf(child)) return standard_->accDoDefaultAction(child);
        try {
            if (!facts_->DoAccessibleDefaultAction()) return standard_->accDoDefaultAction(child);
            return S_OK;
        } catch (...) {
            // Reported as a failed click is; the client only learns that the action failed.
            Application->HandleException(std::current_exception());
            return E_FAIL;
        }
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return facts_ ? standard_->get_accParent(parent) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return facts_ ? standard_->get_accChildCount(count) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** result) override {
        return facts_ ? standard_->get_accChild(child, result) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return facts_ ? standard_->get_accHelp(child, help) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return facts_ ? standard_->get_accHelpTopic(file, child, topic) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return facts_ ? standard_->get_accKeyboardShortcut(child, shortcut) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return facts_ ? standard_->get_accFocus(focus) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return facts_ ? standard_->get_accSelection(selection) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return facts_ ? standard_->accSelect(flags, child) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return facts_ ? standard_->accLocation(left, top, width, height, child) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return facts_ ? standard_->accNavigate(direction, start, end) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return facts_ ? standard_->accHitTest(x, y, child) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return facts_ ? standard_->put_accName(child, name) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return facts_ ? standard_->put_accValue(child, value) : CO_E_OBJNOTCONNECTED;
    }

private:
    ~AccessibleObject() = default;

    HRESULT TextOr(const VARIANT& child, std::optional<std::wstring> (AccessibleFacts::*own)() const, BSTR* result,
                   HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, BSTR*)) {
        if (!facts_) return CO_E_OBJNOTCONNECTED;
        if (IsSelf(child)) {
            try {
                if (const std::optional<std::wstring> text = (facts_->*own)()) return ReturnText(*text, result);
            } catch (const std::bad_alloc&) {
                return E_OUTOFMEMORY;
            }
        }
        return (standard_->*standard)(child, result);
    }

    LONG references_ = 1;
    AccessibleFacts* facts_;
    IAccessible* standard_;
};

AccessibleControl::~AccessibleControl() { Disconnect(); }

bool AccessibleControl::AsksForClientObject(LPARAM objectId) {
    // The id arrives as a 32-bit value; on 64-bit Windows the upper half of lParam is not to be trusted.
    return static_cast<LONG>(static_cast<DWORD>(objectId)) == OBJID_CLIENT;
}

LRESULT AccessibleControl::Answer(HWND window, WPARAM flags) {
    AccessibilityLibrary& library = Library();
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
