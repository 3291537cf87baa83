#include "composition/DwmApi.h"

#include "platform/OutsideCall.h"

namespace composition {
namespace {

constexpr wchar_t kLibraryName[] = L"dwmapi.dll";

}  // namespace

DwmApi::DwmApi(platform::LibraryLoader& loader) : loader_(loader) {}

DwmApi::~DwmApi() {
    if (module_) loader_.Free(module_);
}

std::int32_t DwmApi::DwmIsCompositionEnabled(std::int32_t* enabled) {
    if (!isCompositionEnabled_) {
        isCompositionEnabled_ =
            reinterpret_cast<IsCompositionEnabledFunction>(FindExport("DwmIsCompositionEnabled"));
    }
    return platform::CallExport(kLibraryName, "DwmIsCompositionEnabled",
                                [&] { return isCompositionEnabled_(enabled); });
}

std::int32_t DwmApi::DwmEnableComposition(std::uint32_t action) {
    if (!enableComposition_) {
        enableComposition_ = reinterpret_cast<EnableCompositionFunction>(FindExport("DwmEnableComposition"));
    }
    return platform::CallExport(kLibraryName, "DwmEnableComposition", [&] { return enableComposition_(action); });
}

void* DwmApi::FindExport(const char* exportName) {
    return platform::RequiredExport(loader_, module_, kLibraryName, exportName);
}

}  // namespace composition
