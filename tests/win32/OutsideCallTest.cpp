// Guarded calls into system libraries on the real system: an access violation inside msvcrt.dll's memset stands
// for a fault inside dwmapi.dll that nothing handles; a test dwmapi.dll that probes memory inside its own handler
// for one that the library keeps; one that faults while it holds a lock for one whose frames must be unwound.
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

using QueryFunction = HRESULT(WINAPI*)(BOOL*);

// A test dwmapi.dll from the build tree and its query; empty when either is missing.
class StandIn {
public:
    explicit StandIn(const char* unixPath) {
        // Wine maps the Unix root to drive Z:.
        std::wstring path = L"Z:";
        for (const char* c = unixPath; *c != '\0'; ++c) path.push_back(*c == '/' ? L'\\' : *c);
        library_ = LoadLibraryW(path.c_str());
        if (library_) {
            query_ = reinterpret_cast<QueryFunction>(
                reinterpret_cast<void*>(GetProcAddress(library_, "DwmIsCompositionEnabled")));
        }
    }
    ~StandIn() {
        if (library_) FreeLibrary(library_);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    QueryFunction Query() const { return query_; }

private:
    HMODULE library_ = nullptr;
    QueryFunction query_ = nullptr;
};

HRESULT GuardedQuery(QueryFunction query, BOOL& enabled) {
    return platform::CallExport(L"dwmapi.dll", "DwmIsCompositionEnabled", [&] { return query(&enabled); });
}

TEST(OutsideCall, AFaultTheLibraryHandlesItselfStaysItsOwnAndTheCallGivesItsResult) {
    StandIn standIn(STANDIN_DWMAPI_HANDLED_FAULT);
    const QueryFunction query = standIn.Query();
    ASSERT_NE(query, nullptr);
    // Twice: a fault kept by the library leaves nothing behind for the next call.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        BOOL enabled = FALSE;
        EXPECT_EQ(GuardedQuery(query, enabled), S_OK);
        EXPECT_TRUE(enabled);
    }
}

TEST(OutsideCall, AnAbandonedCallUnwindsTheLibrarysFramesSoTheLockTheyHoldIsFreeAgain) {
    StandIn standIn(STANDIN_DWMAPI_FAULT_UNDER_LOCK);
    const QueryFunction query = standIn.Query();
    ASSERT_NE(query, nullptr);
    BOOL enabled = FALSE;
    // Each query has a thread of the library's own take the lock first; the second faults while holding it.
    ASSERT_EQ(GuardedQuery(query, enabled), S_OK) << "the lock was not free before any fault";
    try {
        GuardedQuery(query, enabled);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Message(), L"DwmIsCompositionEnabled in dwmapi.dll failed with the fault C0000005.");
    }
    // This thread could enter the lock again whether or not it was given back; another thread only if it was.
    enabled = FALSE;
    EXPECT_EQ(GuardedQuery(query, enabled), S_OK) << "the lock is still held after the fault";
    EXPECT_TRUE(enabled);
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
