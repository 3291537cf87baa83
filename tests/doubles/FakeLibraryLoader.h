#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/LibraryLoader.h"
#include "platform/Winapi.h"

// Stands in for the system's library loader with a dwmapi.dll whose composition the test sets up and
// whose use it records; the library is in the system directory or, when the test says so, already loaded.
// The exports are plain functions, as the real ones are, so they reach the one live fake through a static
// pointer.
class FakeLibraryLoader final : public platform::LibraryLoader {
public:
    static constexpr std::int32_t kSOk = 0;
    static constexpr std::int32_t kSFalse = 1;
    static constexpr std::int32_t kEFail = static_cast<std::int32_t>(0x80004005u);

    // The fake system.
    bool libraryPresent = true;
    bool libraryAlreadyLoaded = false;
    bool queryExportPresent = true;
    bool enableExportPresent = true;
    bool compositionOn = false;
    std::int32_t queryResult = kSOk;  // what DwmIsCompositionEnabled returns; it writes the flag regardless
    bool obeysRequests = true;
    bool queryRaises = false;

    // What the code under test did.
    std::vector<std::wstring> loadRequests;  // every LoadSystemLibrary call, failed ones included
    std::vector<std::wstring> loadedLookups;  // every ReferenceLoadedLibrary call
    int loads = 0;
    int references = 0;  // to the library already loaded
    int frees = 0;
    std::vector<std::string> lookedUpExports;
    int queries = 0;
    std::vector<std::uint32_t> requests;

    FakeLibraryLoader() {
        EXPECT_EQ(live_, nullptr) << "only one FakeLibraryLoader may be alive";
        live_ = this;
    }
    ~FakeLibraryLoader() override { live_ = nullptr; }
    FakeLibraryLoader(const FakeLibraryLoader&) = delete;
    FakeLibraryLoader& operator=(const FakeLibraryLoader&) = delete;

    int StillLoaded() const { return loads + references - frees; }

    void* LoadSystemLibrary(const wchar_t* fileName) override {
        loadRequests.emplace_back(fileName);
        if (!libraryPresent || std::wstring(fileName) != L"dwmapi.dll") return nullptr;
        ++loads;
        return &module_;
    }

    void* ReferenceLoadedLibrary(const wchar_t* fileName) override {
        loadedLookups.emplace_back(fileName);
        if (!libraryAlreadyLoaded || std::wstring(fileName) != L"dwmapi.dll") return nullptr;
        ++references;
        return &module_;
    }

    void* FindExport(void* module, const char* exportName) override {
        EXPECT_EQ(module, &module_) << "export looked up in a module the loader did not hand out";
        lookedUpExports.emplace_back(exportName);
        if (queryExportPresent && std::strcmp(exportName, "DwmIsCompositionEnabled") == 0) {
            return reinterpret_cast<void*>(&IsCompositionEnabled);
        }
        if (enableExportPresent && std::strcmp(exportName, "DwmEnableComposition") == 0) {
            return reinterpret_cast<void*>(&EnableComposition);
        }
        return nullptr;
    }

    void Free(void* module) override {
        EXPECT_EQ(module, &module_) << "freed a module the loader did not hand out";
        ++frees;
    }

private:
    static std::int32_t VX_WINAPI IsCompositionEnabled(std::int32_t* enabled) {
        ++live_->queries;
        if (live_->queryRaises) throw std::runtime_error("DwmIsCompositionEnabled raised");
        *enabled = live_->compositionOn ? 1 : 0;
        return live_->queryResult;
    }

    static std::int32_t VX_WINAPI EnableComposition(std::uint32_t action) {
        live_->requests.push_back(action);
        if (live_->obeysRequests) live_->compositionOn = action != 0;
        return kSOk;
    }

    static inline FakeLibraryLoader* live_ = nullptr;
    char module_ = 0;
};
