// An accessibility client in another process reads the running program's link label and memo through oleacc.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

// Child id for calls that should be answered by the object itself and not by one of its child
// elements.
VARIANT Self() {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// Takes the getter as a member pointer, so name, value and default action share one way of
// reading. Any result but S_OK, S_FALSE included, gives an empty string. The caller owns the BSTR,
// so it is copied by its stored length and then freed.
std::wstring TextOf(HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*), IAccessible* object) {
    BSTR text = nullptr;
    if ((object->*read)(Self(), &text) != S_OK || !text) return {};
    std::wstring result(text, SysStringLen(text));
    SysFreeString(text);
    return result;
}

// The comparison is case-sensitive and matches only a module name listed in lower case.
bool OleaccLoaded(DWORD processId) {
    const auto modules = LoadedModules(processId);
    return std::find(modules.begin(), modules.end(), L"oleacc.dll") != modules.end();
}

class Accessibility : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        window_ = app_.WaitForMainWindow();
        ASSERT_NE(window_, nullptr) << "the main window did not show";
        ASSERT_TRUE(WaitUntilPainted(window_));
    }
    void TearDown() override { CoUninitialize(); }

    // The caller owns the returned reference and has to release it before TearDown ends COM. A
    // failure is recorded without stopping the test and leaves null, so callers assert on the
    // pointer before using it.
    IAccessible* ObjectOf(HWND control) {
        IAccessible* object = nullptr;
        EXPECT_EQ(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
        return object;
    }

    App app_;
    HWND window_ = nullptr;
};

TEST_F(Accessibility, AnotherProcessReadsTheLinkAndTheMemoAndOleaccLoadsOnlyForIt) {
    // Has to come before the first ObjectOf: asking for an accessible object is what makes the
    // program load oleacc, as the last check confirms.
    EXPECT_FALSE(OleaccLoaded(app_.ProcessId())) << "loaded at start-up";

    IAccessible* link = ObjectOf(FindChild(window_, L"TsWebLabel", L"Click for more info"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(TextOf(&IAccessible::get_accName, link), L"Click for more info");
    EXPECT_EQ(TextOf(&IAccessible::get_accValue, link), L"https://www.example.com/daw_optimization.html");
    EXPECT_EQ(TextOf(&IAccessible::get_accDefaultAction, link), L"Jump");
    VARIANT role{};
    EXPECT_EQ(link->get_accRole(Self(), &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LINK);
    link->Release();

    IAccessible* memo = ObjectOf(Children(window_, L"Edit").at(0));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(TextOf(&IAccessible::get_accName, memo), L"Test Results:");
    memo->Release();

    EXPECT_TRUE(OleaccLoaded(app_.ProcessId()));
}

}  // namespace
}  // namespace e2e
