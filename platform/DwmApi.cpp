#include "platform/DwmApi.h"

namespace platform {
namespace {

// Other success codes carry no flag one could trust, so they count as off like a failure.
template <typename IsCompositionEnabled>
bool AnswersOn(IsCompositionEnabled&& isCompositionEnabled) {
    std::int32_t enabled = 0;
    return isCompositionEnabled(&enabled) == 0 && enabled != 0;
}

}  // namespace

DwmApi::DwmApi(LibraryLoader& loader) : dwmapi_(loader, L"dwmapi.dll") {}

bool DwmApi::CompositionEnabled() { return AnswersOn(isCompositionEnabled_); }

bool DwmCompositionEnabledNow(LibraryLoader& loader) {
    const auto dwmapi = SystemLibrary::Load(loader, L"dwmapi.dll");
    const auto isCompositionEnabled = dwmapi.Find<std::int32_t(std::int32_t*)>("DwmIsCompositionEnabled");
    return isCompositionEnabled && AnswersOn(isCompositionEnabled);
}

}  // namespace platform
