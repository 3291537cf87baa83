#pragma once
#include <cstdint>

#include "platform/LibraryLoader.h"
#include "platform/Winapi.h"

namespace composition {

// Actions of DwmEnableComposition.
inline constexpr std::uint32_t kDisableComposition = 0;
inline constexpr std::uint32_t kEnableComposition = 1;

// The two dwmapi.dll exports the program uses, bound at first use so that the program starts on systems
// without the library. Once loaded, the library stays loaded for the object's lifetime. A missing
// library or export raises platform::Error.
class DwmApi {
public:
    explicit DwmApi(platform::LibraryLoader& loader);
    ~DwmApi();
    DwmApi(const DwmApi&) = delete;
    DwmApi& operator=(const DwmApi&) = delete;

    // Both return the export's HRESULT.
    std::int32_t DwmIsCompositionEnabled(std::int32_t* enabled);
    std::int32_t DwmEnableComposition(std::uint32_t action);

private:
    using IsCompositionEnabledFunction = std::int32_t(VX_WINAPI*)(std::int32_t*);
    using EnableCompositionFunction = std::int32_t(VX_WINAPI*)(std::uint32_t);

    void* FindExport(const char* exportName);

    platform::LibraryLoader& loader_;
    void* module_ = nullptr;
    IsCompositionEnabledFunction isCompositionEnabled_ = nullptr;
    EnableCompositionFunction enableComposition_ = nullptr;
};

}  // namespace composition
