// Guarded calls into system libraries on the real system: an access violation inside msvcrt.dll's memset stands
// for a fault inside dwmapi.dll that nothing handles; a test dwmapi.dll that probes memory inside its own handler
// for one that the library keeps.
#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/OutsideCall.h"

namespace layer_test {
namespace {

using MemsetFunction = void*(__cdecl*)(void*, int, size_t);

MemsetFunction SystemMemset() {
    HMODULE runtime = LoadLibraryW(L"msvcrt.dll");
    return runtime ? reinterpret_cast<MemsetFunction>(reinterpret_cast<void*>(GetProcAddress(runtime, "memset")))
                   : nullptr;
}

TEST(OutsideCall, AFaultInsideASystemLibraryBecomesAnErrorNamingTheExportAndCode) {
    const MemsetFunction systemMemset = SystemMemset();
    ASSERT_NE(systemMemset, nullptr);
    // Twice: the first fault must leave the guard ready for the next call.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            platform::CallExport(L"msvcrt.dll", "memset", [&] { return systemMemset(nullptr, 0, 64); });
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.Message(), L"memset in msvcrt.dll failed with the fault C0000005.");
        }
    }
}

TEST(OutsideCall, ACallThatReturnsGivesItsResult) {
    const MemsetFunction systemMemset = SystemMemset();
    ASSERT_NE(systemMemset, nullptr);
    char buffer[4] = {};
    void* result = platform::CallExport(L"msvcrt.dll", "memset", [&] { return systemMemset(buffer, 'x', 3); });
    EXPECT_EQ(result, buffer);
    EXPECT_STREQ(buffer, "xxx");
}

TEST(OutsideCall, AFaultTheLibraryHandlesItselfStaysItsOwnAndTheCallGivesItsResult) {
    // Wine maps the Unix root to drive Z:.
    std::wstring path = L"Z:";
    for (const char* c = STANDIN_DWMAPI_HANDLED_FAULT; *c != '\0'; ++c) path.push_back(*c == '/' ? L'\\' : *c);
    HMODULE library = LoadLibraryW(path.c_str());
    ASSERT_NE(library, nullptr);
    using QueryFunction = HRESULT(WINAPI*)(BOOL*);
    const auto query = reinterpret_cast<QueryFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "DwmIsCompositionEnabled")));
    ASSERT_NE(query, nullptr);
    // Twice: a fault kept by the library leaves nothing behind for the next call.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        BOOL enabled = FALSE;
        EXPECT_EQ(platform::CallExport(L"dwmapi.dll", "DwmIsCompositionEnabled", [&] { return query(&enabled); }),
                  S_OK);
        EXPECT_TRUE(enabled);
    }
    FreeLibrary(library);
}

TEST(OutsideCall, ACppExceptionPassesThroughUnchanged) {
    EXPECT_THROW(platform::CallExport(L"dwmapi.dll", "DwmIsCompositionEnabled",
                                      []() -> int { throw std::runtime_error("raised by the callee"); }),
                 std::runtime_error);
    // The guard is gone with the exception: a later fault is still caught.
    const MemsetFunction systemMemset = SystemMemset();
    ASSERT_NE(systemMemset, nullptr);
    EXPECT_THROW(platform::CallExport(L"msvcrt.dll", "memset", [&] { return systemMemset(nullptr, 0, 64); }),
                 platform::Error);
}

}  // namespace
}  // namespace layer_test
