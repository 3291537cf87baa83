#include <windows.h>

#include "platform/OsVersion.h"

namespace platform {
namespace {

static_assert(sizeof(OSVERSIONINFOW) == 276);

class Win32OsVersionSource final : public OsVersionSource {
public:
    std::optional<OsVersionInfo> Query() override {
        OSVERSIONINFOW info{};
        info.dwOSVersionInfoSize = sizeof info;
// MSVC deprecates GetVersionExW because it answers with the version the manifest admits to; that
// answer is exactly the one this program reports.
#ifdef _MSC_VER
#pragma warning(push)
#pragma warning(disable : 4996)
#endif
        const BOOL ok = GetVersionExW(&info);
#ifdef _MSC_VER
#pragma warning(pop)
#endif
        if (!ok) return std::nullopt;
        return OsVersionInfo{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
    }
};

}  // namespace

OsVersionSource& SystemOsVersionSource() {
    static Win32OsVersionSource source;
    return source;
}

}  // namespace platform
