#include "timing/GlassCompositionProbe.h"

#include <cstdint>

#include "platform/OutsideCall.h"
#include "platform/Winapi.h"

namespace timing {
namespace {

constexpr std::uint32_t kWin32NtPlatform = 2;
constexpr wchar_t kLibraryName[] = L"dwmapi.dll";

using IsCompositionEnabledFunction = std::int32_t(VX_WINAPI*)(std::int32_t*);

class LoadedLibrary {
public:
    LoadedLibrary(platform::LibraryLoader& loader, const wchar_t* fileName)
        : loader_(loader), module_(loader.LoadSystemLibrary(fileName)) {}
    ~LoadedLibrary() {
        if (module_) loader_.Free(module_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    explicit operator bool() const { return module_ != nullptr; }
    void* FindExport(const char* exportName) const { return loader_.FindExport(module_, exportName); }

private:
    platform::LibraryLoader& loader_;
    void* module_;
};

}  // namespace

bool GlassCompositionProbe(platform::OsVersionSource& versions, platform::LibraryLoader& loader) {
    const auto version = versions.Query();
    if (!version || version->platformId != kWin32NtPlatform || version->major < 6) return false;

    const LoadedLibrary dwmapi(loader, kLibraryName);
    if (!dwmapi) return false;
    const auto isCompositionEnabled =
        reinterpret_cast<IsCompositionEnabledFunction>(dwmapi.FindExport("DwmIsCompositionEnabled"));
    if (!isCompositionEnabled) return false;

    std::int32_t enabled = 0;
    const std::int32_t result = platform::CallExport(kLibraryName, "DwmIsCompositionEnabled",
                                                     [&] { return isCompositionEnabled(&enabled); });
    return result == 0 && enabled != 0;
}

}  // namespace timing
