/*
 * Answers an accessibility client's COM calls for one control, putting the control's own facts
 * first and leaving the rest to the system's standard object. Facts apply only to the control
 * itself; questions about a child element go to the standard object. Disconnect drops both
 * sources, so the methods that use them test facts_ first.
 */
#include "platform/win32/AccessibleObject.h"

#include <exception>
#include <new>

#include "platform/win32/AccessibilityLibrary.h"
#include "platform/win32/Window.h"

namespace platform {

namespace {

// The type is checked before lVal is read, since lVal has a meaning only for VT_I4.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Nothing the program raises may leave a COM method: the client gets an HRESULT instead.
template <class Body>
HRESULT Answer(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// The length is passed along, so embedded null characters survive. An empty text still gives a
// non-null BSTR and counts as success; the client frees the string.
HRESULT ReturnText(const std::wstring& text, BSTR* result) {
    if (!result) return E_INVALIDARG;
    *result = TheAccessibilityLibrary().allocString(text.data(), static_cast<UINT>(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

void AccessibleObject::Disconnect() {
    // A null facts_ is the mark of a disconnected object. The object itself lives on until its
    // last reference is released.
    facts_ = nullptr;
    standard_.Reset();
}

HRESULT AccessibleObject::QueryInterface(REFIID iid, void** result) {
    if (!result) return E_POINTER;
    if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
        IsEqualIID(iid, __uuidof(IAccessible))) {
        *result = static_cast<IAccessible*>(this);
        // The pointer handed out carries a reference of its own, which the caller must release.
        AddRef();
        return S_OK;
    }
    *result = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::Release() {
    // The count is kept in a local because references_ is gone once the object deletes itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name) {
    return TextOr(child, &AccessibleFacts::AccessibleName, name, &IAccessible::get_accName);
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
    return TextOr(child, &AccessibleFacts::AccessibleDescription, description, &IAccessible::get_accDescription);
}

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value) {
    return TextOr(child, &AccessibleFacts::AccessibleValue, value, &IAccessible::get_accValue);
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    return TextOr(child, &AccessibleFacts::AccessibleDefaultAction, action, &IAccessible::get_accDefaultAction);
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
    if (!facts_) return CO_E_OBJNOTCONNECTED;
    // A null role is left to the standard object too, so the writes below have a target.
    if (!IsSelf(child) || !role) return standard_->get_accRole(child, role);
    return Answer([&] {
        const std::optional<long> own = facts_->AccessibleRole();
        if (!own) return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = *own;
        return S_OK;
    });
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state) {
    if (!facts_) return CO_E_OBJNOTCONNECTED;
    return Answer([&] {
        const HRESULT result = standard_->get_accState(child, state);
        // The standard object fills the state first and the control's bits are OR-ed in, so a
        // control can add flags but not clear any: 0x100000 with 0x4 added gives 0x100004.
        if (SUCCEEDED(result) && IsSelf(child) && state->vt == VT_I4) state->lVal |= facts_->AccessibleStateAdded();
        return result;
    });
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child) {
    if (!facts_) return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child)) return standard_->accDoDefaultAction(child);
    // Answer is not used here because the exception has to reach ReportHandlerError before it
    // becomes an HRESULT.
    try {
        if (!facts_->DoAccessibleDefaultAction()) return standard_->accDoDefaultAction(child);
        return S_OK;
    } catch (...) {
        // Reported as a failed click is; the client only learns that the action failed.
        Window::ReportHandlerError(std::current_exception());
        return E_FAIL;
    }
}

// The fact and the matching standard getter come in as member pointers, so the four text
// properties share one order of checks.
HRESULT AccessibleObject::TextOr(const VARIANT& child, std::optional<std::wstring> (AccessibleFacts::*own)() const,
                                 BSTR* result, HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, BSTR*)) {
    if (!facts_) return CO_E_OBJNOTCONNECTED;
    return Answer([&] {
        if (IsSelf(child)) {
            // An empty optional falls through to the standard object, while an empty string is an
            // answer and is returned.
            if (const std::optional<std::wstring> text = (facts_->*own)()) return ReturnText(*text, result);
        }
        return (standard_.Get()->*standard)(child, result);
    });
}

}  // namespace platform
