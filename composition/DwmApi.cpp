#include "composition/DwmApi.h"

#include <string>

#include "platform/Error.h"

namespace composition {
namespace {

constexpr wchar_t kLibraryName[] = L"dwmapi.dll";

std::wstring Widened(const char* ascii) {
    return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}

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
    return isCompositionEnabled_(enabled);
}

std::int32_t DwmApi::DwmEnableComposition(std::uint32_t action) {
    if (!enableComposition_) {
        enableComposition_ = reinterpret_cast<EnableCompositionFunction>(FindExport("DwmEnableComposition"));
    }
    return enableComposition_(action);
}

void* DwmApi::FindExport(const char* exportName) {
    if (!module_) {
        module_ = loader_.LoadSystemLibrary(kLibraryName);
        if (!module_) {
            throw platform::Error(std::wstring(L"Cannot load ") + kLibraryName + L" to call " +
                                  Widened(exportName) + L".");
        }
    }
    void* const address = loader_.FindExport(module_, exportName);
    if (!address) {
        throw platform::Error(std::wstring(kLibraryName) + L" has no export " + Widened(exportName) + L".");
    }
    return address;
}

}  // namespace composition
