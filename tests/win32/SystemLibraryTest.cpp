// The real library loader: libraries come from the system directory, every reference taken is given back, and
// a library the process has loaded already is found without loading anything.
#include <windows.h>
#include <commctrl.h>

#include <cwctype>
#include <string>

#include <gtest/gtest.h>

#include "platform/LibraryLoader.h"

namespace layer_test {
namespace {

// Nothing in the test program loads it, so whether it is mapped shows whether the loader still holds it.
constexpr wchar_t kLibraryOfNoUse[] = L"dwmapi.dll";

std::wstring LowerCase(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return LowerCase(std::wstring(path, length));
}

std::wstring SystemDirectoryPath(const wchar_t* fileName) {
    wchar_t directory[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    return LowerCase(std::wstring(directory, length) + L"\\" + fileName);
}

TEST(SystemLibraryLoader, LoadsFromTheSystemDirectoryAndGivesEachReferenceBack) {
    platform::LibraryLoader& loader = platform::SystemLibraryLoader();
    ASSERT_EQ(GetModuleHandleW(kLibraryOfNoUse), nullptr);
    EXPECT_FALSE(platform::SystemLibrary::FindLoaded(loader, kLibraryOfNoUse));
    EXPECT_EQ(GetModuleHandleW(kLibraryOfNoUse), nullptr) << "looking for a loaded library loaded it";
    {
        const auto loaded = platform::SystemLibrary::Load(loader, kLibraryOfNoUse);
        ASSERT_TRUE(loaded);
        const HMODULE module = GetModuleHandleW(kLibraryOfNoUse);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(ModulePath(module), SystemDirectoryPath(kLibraryOfNoUse));
        {
            const auto found = platform::SystemLibrary::FindLoaded(loader, kLibraryOfNoUse);
            EXPECT_TRUE(found.Find<HRESULT(BOOL*)>("DwmIsCompositionEnabled"));
        }
        EXPECT_EQ(GetModuleHandleW(kLibraryOfNoUse), module) << "the found library gave back more than it took";
    }
    EXPECT_EQ(GetModuleHandleW(kLibraryOfNoUse), nullptr) << "the loaded library was not given back";
}

// The test program carries the program's manifest, as Vitrolux.exe does, so its common controls are version 6.
TEST(SystemLibraryLoader, BindsAndCallsTaskDialogIndirectFromTheLoadedCommonControls) {
    const auto commonControls = platform::SystemLibrary::FindLoaded(platform::SystemLibraryLoader(), L"comctl32.dll");
    const auto taskDialogIndirect =
        commonControls.Find<HRESULT(const TASKDIALOGCONFIG*, int*, int*, BOOL*)>("TaskDialogIndirect");
    ASSERT_TRUE(taskDialogIndirect);
    // A configuration of the wrong size is refused before any window is made.
    const TASKDIALOGCONFIG config{};
    EXPECT_EQ(taskDialogIndirect(&config, nullptr, nullptr, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace layer_test
