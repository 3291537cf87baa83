#include "composition/StatusReport.h"

namespace composition {
namespace {

// Only major version 6 is named: a later system reporting minor 0 must not pass for Vista.
const wchar_t* VersionName(std::int32_t major, std::int32_t minor) {
    if (major != 6) return nullptr;
    switch (minor) {
        case 0: return L"Windows Vista ";
        case 1: return L"Windows7 ";
        case 2: return L"Windows8 ";
        default: return nullptr;
    }
}

}  // namespace

StatusReport BuildStatusReport(CompositionService& composition) {
    if (composition.OSMajorVersion() < 6) return {L"No AeroGlass for this OS!", false};
    const wchar_t* const name = VersionName(composition.OSMajorVersion(), composition.OSMinorVersion());
    if (!name) return {};
    if (composition.DesktopCompositionOn()) return {std::wstring(name) + L"AeroGlass is set ON", false};
    return {std::wstring(name) + L"AeroGlass is set OFF in Windows", true};
}

}  // namespace composition
