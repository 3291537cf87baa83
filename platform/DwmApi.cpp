#include "platform/DwmApi.h"

namespace platform {

DwmApi::DwmApi(LibraryLoader& loader) : dwmapi_(loader, L"dwmapi.dll") {}

bool DwmCompositionEnabledNow(LibraryLoader& loader) {
    const auto dwmapi = SystemLibrary::Load(loader, L"dwmapi.dll");
    const auto isCompositionEnabled = dwmapi.Find<std::int32_t(std::int32_t*)>("DwmIsCompositionEnabled");
    if (!isCompositionEnabled) return false;

    std::int32_t enabled = 0;
    return isCompositionEnabled(&enabled) == 0 && enabled != 0;
}

}  // namespace platform
