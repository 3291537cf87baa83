// The accessible objects of the labels and the memo, asked for as a client asks: through oleacc, on the real main
// window. This program does not import oleacc, so it can see that nothing loads it before the first request.
#include <windows.h>
#include <oleacc.h>

#include <stdexcept>
#include <string>

#include "LayerFixture.h"
#include "doubles/RecordingShell.h"
#include "platform/win32/AccessibleObject.h"
#include "platform/win32/Memo.h"
#include "platform/win32/WebLabel.h"

namespace layer_test {
namespace {

// The client side of oleacc, loaded when a test first needs it.
struct ClientLibrary {
    // decltype does not evaluate its operand, so the signature comes from the header without the
    // program importing the function.
    decltype(&AccessibleObjectFromWindow) objectFromWindow;
    decltype(&ObjectFromLresult) objectFromLresult;
};

const ClientLibrary& Client() {
    // Loaded once, on the first call, and never freed. From then on oleacc stays in the process,
    // so a check that it is absent has to come before any call of this function.
    static const ClientLibrary client = [] {
        HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda has to return one.
        EXPECT_NE(oleacc, nullptr);
        const auto address = [oleacc](const char* name) {
            return reinterpret_cast<void*>(GetProcAddress(oleacc, name));
        };
        return ClientLibrary{
            reinterpret_cast<decltype(&AccessibleObjectFromWindow)>(address("AccessibleObjectFromWindow")),
            reinterpret_cast<decltype(&ObjectFromLresult)>(address("ObjectFromLresult"))};
    }();
    return client;
}

// Names the object itself, not one of its child elements, in the form the IAccessible methods
// take.
VARIANT Self() {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// What a client reads from one object; a read that fails leaves its text empty or its number -1.
struct Reading {
    std::wstring name, description, value, defaultAction;
    long role = -1;
    long state = -1;
};

std::wstring TextOf(HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*), IAccessible* object) {
    BSTR text = nullptr;
    // A property that an object does not have comes back as S_FALSE with no text, so only S_OK
    // with a string counts as an answer.
    if ((object->*read)(Self(), &text) != S_OK || !text) return {};
    std::wstring result(text, SysStringLen(text));
    // The string was allocated for the caller, who has to free it once it is copied.
    SysFreeString(text);
    return result;
}

long NumberOf(HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, VARIANT*), IAccessible* object) {
    VARIANT number{};
    // A role may also be given as a string, so the type is checked before the number is read from
    // the union.
    if ((object->*read)(Self(), &number) != S_OK || number.vt != VT_I4) return -1;
    return number.lVal;
}

Reading Read(IAccessible* object) {
    // The order must follow the members of Reading: the four texts share one type, so two of them
    // exchanged would still compile.
    return {TextOf(&IAccessible::get_accName, object),        TextOf(&IAccessible::get_accDescription, object),
            TextOf(&IAccessible::get_accValue, object),       TextOf(&IAccessible::get_accDefaultAction, object),
            NumberOf(&IAccessible::get_accRole, object),      NumberOf(&IAccessible::get_accState, object)};
}

class AccessibleControlTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        ShowMainWindow();
        link_ = form_->Control<platform::TsWebLabel>("sWebLabel2");
        ASSERT_NE(link_, nullptr);
        // Opening an address is now recorded in shell_ and starts no browser; the tests read the
        // calls back from this same object.
        link_->SetShell(shell_);
    }
    void TearDown() override {
        // Given back before the base class tears down, and also after a failed assertion, since
        // TearDown runs then too.
        for (IAccessible* object : objects_) object->Release();
        LayerTest::TearDown();
    }

    // The fixture keeps the reference and releases it in TearDown, so a test must not release the
    // result itself. The result is null if the request failed, which is also reported as a
    // failure.
    IAccessible* ObjectOf(const platform::TControl& control) {
        IAccessible* object = nullptr;
        const HRESULT result = Client().objectFromWindow(control.Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                                         __uuidof(IAccessible), reinterpret_cast<void**>(&object));
        EXPECT_EQ(result, S_OK) << control.Name();
        if (object) objects_.push_back(object);
        return object;
    }

    RecordingShell shell_;
    platform::TsWebLabel* link_ = nullptr;
    std::vector<IAccessible*> objects_;
};

TEST_F(AccessibleControlTest, NothingLoadsOleaccBeforeTheFirstRequestAndTheRequestGetsTheObject) {
    // Has to stand before any use of ObjectOf or Client, both of which load the library
    // themselves.
    ASSERT_EQ(GetModuleHandleW(L"oleacc.dll"), nullptr) << "the window was made without loading oleacc";
    // Sent by hand as a client library would send it, so that whatever loads oleacc here is the
    // window's own answer.
    const LRESULT answer = SendMessageW(link_->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_NE(GetModuleHandleW(L"oleacc.dll"), nullptr);
    // Zero would mean that the window offers no object, and a negative answer is an error code.
    ASSERT_GT(answer, 0);
    IAccessible* object = nullptr;
    // An answer can be turned into an object only once; the reference gained goes to objects_ for
    // release.
    ASSERT_EQ(Client().objectFromLresult(answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&object)), S_OK);
    objects_.push_back(object);
    EXPECT_EQ(Read(object).name, L"Click for more info");
}

TEST_F(AccessibleControlTest, ALinkLabelIsALinkNamedByItsCaptionDescribedByItsHintWithItsAddressAsValue) {
    const Reading link = Read(ObjectOf(*link_));
    EXPECT_EQ(link.name, L"Click for more info");
    EXPECT_EQ(link.role, ROLE_SYSTEM_LINK);
    // The mask demands that the link bit is set and the other two are clear. A failed read, -1,
    // has every bit set and so fails here as well.
    EXPECT_EQ(link.state & (STATE_SYSTEM_LINKED | STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_READONLY), STATE_SYSTEM_LINKED);
    EXPECT_EQ(link.description, L"Click here for more information on this test and DAW optimization");
    EXPECT_EQ(link.value, L"https://www.example.com/daw_optimization.html");
    EXPECT_EQ(link.defaultAction, L"Jump");

    const Reading other = Read(ObjectOf(*form_->Control<platform::TsWebLabel>("sWebLabel1")));
    EXPECT_EQ(other.name, L"Vitrolux by Example Software - www.example.com");
    EXPECT_EQ(other.role, ROLE_SYSTEM_LINK);
    EXPECT_EQ(other.value, L"https://www.example.com/");
}

TEST_F(AccessibleControlTest, ALinkLabelIsHotTrackedWhileThePointerIsOverIt) {
    IAccessible* object = ObjectOf(*link_);
    // SendMessageW returns only after the window has handled the message, so the state can be read
    // at once without running a message loop.
    SendMessageW(link_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(Read(object).state & STATE_SYSTEM_HOTTRACKED);
    SendMessageW(link_->Handle(), WM_MOUSELEAVE, 0, 0);
    // The same object is read before and after, so it must ask the label for its state at each
    // call and not keep the first answer.
    EXPECT_FALSE(Read(object).state & STATE_SYSTEM_HOTTRACKED);
}

TEST_F(AccessibleControlTest, TheDefaultActionOpensTheAddressOnceAsAClickDoes) {
    EXPECT_EQ(ObjectOf(*link_)->accDoDefaultAction(Self()), S_OK);
    // Exactly one call: the action must not open the address both directly and through a simulated
    // click. The assertion is fatal because the lines below index the first call.
    ASSERT_EQ(shell_.calls.size(), 1u);
    EXPECT_EQ(shell_.calls[0].owner, application_->Handle());
    EXPECT_EQ(shell_.calls[0].address, L"https://www.example.com/daw_optimization.html");
    EXPECT_EQ(shell_.calls[0].showCommand, SW_SHOWDEFAULT);
}

TEST_F(AccessibleControlTest, TheMemoIsNamedByItsBoundLabelAndKeepsTheEditBoxRole) {
    const Reading memo = Read(ObjectOf(*form_->Control<platform::TsMemo>("mmo1")));
    EXPECT_EQ(memo.name, L"Test Results:");
    // The label supplies only the name; the role stays that of an edit box, so the memo is still
    // announced as a text field.
    EXPECT_EQ(memo.role, ROLE_SYSTEM_TEXT);
}

TEST_F(AccessibleControlTest, PlainLabelsAreReadOnlyStaticTextNamedByTheirCaption) {
    const platform::TLabel* labels[] = {form_->Control<platform::TLabel>("lblDescription"),
                                        form_->Control<platform::TLabel>("lblDesc"),
                                        form_->Control<platform::TsMemo>("mmo1")->BoundLabel()};
    for (const platform::TLabel* label : labels) {
        ASSERT_NE(label, nullptr);
        const Reading reading = Read(ObjectOf(*label));
        // Compared with the live caption, so a changed text in the form does not break this test.
        EXPECT_EQ(reading.name, label->Caption()) << label->Name();
        EXPECT_EQ(reading.role, ROLE_SYSTEM_STATICTEXT) << label->Name();
        EXPECT_TRUE(reading.state & STATE_SYSTEM_READONLY) << label->Name();
    }
}

TEST_F(AccessibleControlTest, AnObjectKeptAfterItsWindowHasGoneAnswersThatItIsNotConnected) {
    IAccessible* object = ObjectOf(*link_);
    // Destroys the window while objects_ still holds a reference to the object. link_ must not be
    // used after this, and the object may no longer reach into its control.
    application_.reset();
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(Self(), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(object->accDoDefaultAction(Self()), CO_E_OBJNOTCONNECTED);
    // The refused default action must not have opened the address on its way.
    EXPECT_TRUE(shell_.calls.empty());
}

// Facts that fail, as a control's code may: every error ends as an HRESULT, none leaves the COM method.
class FailingFacts final : public platform::AccessibleFacts {
public:
    // The program's own error type and a standard exception are both thrown, as either must be
    // caught at the COM boundary; both become E_FAIL.
    std::optional<std::wstring> AccessibleName() const override { throw platform::Error(L"no name"); }
    std::optional<long> AccessibleRole() const override { throw std::runtime_error("no role"); }
    long AccessibleStateAdded() const override { throw platform::Error(L"no state"); }
    // Running out of memory is told apart from other errors and has a result code of its own,
    // E_OUTOFMEMORY.
    std::optional<std::wstring> AccessibleValue() const override { throw std::bad_alloc(); }
};

TEST(AccessibleObject, AnErrorOfTheControlIsAFailedCallAndNoExceptionLeavesIt) {
    // A plain system window, never shown, is enough to get a standard object from; no form or
    // application is needed.
    HWND window = CreateWindowExW(0, L"STATIC", L"text", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    ASSERT_NE(oleacc, nullptr);
    const auto createStandard = reinterpret_cast<decltype(&CreateStdAccessibleObject)>(
        reinterpret_cast<void*>(GetProcAddress(oleacc, "CreateStdAccessibleObject")));
    ASSERT_NE(createStandard, nullptr);
    IAccessible* standard = nullptr;
    ASSERT_EQ(createStandard(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard)), S_OK);
    // Has to outlive the object, which calls back into it for every property read below.
    FailingFacts facts;
    auto* object = new platform::AccessibleObject(facts, platform::ComPtr<IAccessible>(standard));

    BSTR text = nullptr;
    VARIANT number{};
    EXPECT_EQ(object->get_accName(Self(), &text), E_FAIL);
    EXPECT_EQ(object->get_accValue(Self(), &text), E_OUTOFMEMORY);
    EXPECT_EQ(object->get_accRole(Self(), &number), E_FAIL);
    // The standard object could still give a state here, but an error in the control's added bits
    // fails the whole call and does not yield a partial state.
    EXPECT_EQ(object->get_accState(Self(), &number), E_FAIL);
    // Gives up the test's reference, which is how a COM object is let go; it must not be deleted
    // directly.
    object->Release();
    DestroyWindow(window);
}

}  // namespace
}  // namespace layer_test
