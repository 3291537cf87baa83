/*
 * Implements the COM object through which accessibility clients read one control. Name,
 * description, value, default action, role and state have their own methods, while the calls
 * defined inline pass through Forward to the standard object's method of the same name. The
 * pointer to the facts serves twice, as the source of answers and as the sign that the control is
 * still there. Clients may hold references long after the window has gone, so the object's life
 * follows its reference count and not the control's.
 */
#pragma once
#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/win32/AccessibleControl.h"
#include "platform/win32/ComPtr.h"

namespace platform {

// Answers from the control's facts where it has them and from the system's standard object otherwise. The
// interfaces it hands out are its own only (IUnknown, IDispatch, IAccessible), so COM's identity rules hold.
class AccessibleObject final : public IAccessible {
public:
    // The facts are borrowed and the reference in `standard` is taken over. Whoever owns the facts
    // must call Disconnect before they go, because a client's reference can keep this object alive
    // beyond them. `standard` must not be null, since Forward calls through it without a test.
    AccessibleObject(AccessibleFacts& facts, ComPtr<IAccessible> standard)
        : facts_(&facts), standard_(std::move(standard)) {}
    // The window has gone: from now on every call answers CO_E_OBJNOTCONNECTED.
    void Disconnect();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override;
    // Returns the new count, so the first call after construction gives 2.
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override;

    // Clients use the IAccessible methods directly; late-bound calls through IDispatch are not offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // The control's own answers, for itself (CHILDID_SELF).
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

    // The standard object's answers.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        // The method pointer selects which function of the standard object runs, and its HRESULT
        // comes back unchanged.
        return Forward(&IAccessible::get_accParent, parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return Forward(&IAccessible::get_accChildCount, count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** result) override {
        return Forward(&IAccessible::get_accChild, child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Forward(&IAccessible::get_accHelp, child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return Forward(&IAccessible::get_accHelpTopic, file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Forward(&IAccessible::get_accKeyboardShortcut, child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return Forward(&IAccessible::get_accFocus, focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return Forward(&IAccessible::get_accSelection, selection);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return Forward(&IAccessible::accSelect, flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return Forward(&IAccessible::accLocation, left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return Forward(&IAccessible::accNavigate, direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return Forward(&IAccessible::accHitTest, x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        // Setting a name goes to the standard object alone and leaves the control's facts as they
        // are.
        return Forward(&IAccessible::put_accName, child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return Forward(&IAccessible::put_accValue, child, value);
    }

private:
    // Private, so outside code can neither delete the object nor put it on the stack; its life
    // ends through the reference count.
    ~AccessibleObject() = default;

    // The two packs are deduced separately, Params from the method's signature and Args from the
    // values passed. Arguments travel by value, so a VARIANT or BSTR is copied bit for bit and its
    // ownership does not change. The calling convention is part of the pointer type and must match
    // the interface's on 32-bit x86.
    template <typename... Params, typename... Args>
    HRESULT Forward(HRESULT (STDMETHODCALLTYPE IAccessible::*method)(Params...), Args... arguments) {
        // After disconnection the standard object is not called and output arguments stay
        // unwritten. For example, accHitTest(10, 20, &child) then returns CO_E_OBJNOTCONNECTED and
        // leaves `child` as the caller had it.
        return facts_ ? (standard_.Get()->*method)(arguments...) : CO_E_OBJNOTCONNECTED;
    }
    // `own` returns an optional, which keeps a control that has no text of its own apart from one
    // whose text is empty. `standard` has the signature that the name, description, value and
    // default action getters share.
    HRESULT TextOr(const VARIANT& child, std::optional<std::wstring> (AccessibleFacts::*own)() const, BSTR* result,
                   HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, BSTR*));

    // Starts at 1 for the creator, who must therefore release that reference and need not add one
    // first. It is a LONG because the Interlocked functions work on that type.
    LONG references_ = 1;
    // Not owned. Null means disconnected, and Forward tests it before each call.
    AccessibleFacts* facts_;
    ComPtr<IAccessible> standard_;
};

}  // namespace platform
