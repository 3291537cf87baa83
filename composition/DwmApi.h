#pragma once
#include <cstdint>

#include "platform/LibraryLoader.h"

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

    // Both return the export's HRESULT.
    std::int32_t DwmIsCompositionEnabled(std::int32_t* enabled) { return isCompositionEnabled_(enabled); }
    std::int32_t DwmEnableComposition(std::uint32_t action) { return enableComposition_(action); }

private:
    platform::LateBoundLibrary dwmapi_;
    platform::LateBoundExport<std::int32_t(std::int32_t*)> isCompositionEnabled_{dwmapi_, "DwmIsCompositionEnabled"};
    platform::LateBoundExport<std::int32_t(std::uint32_t)> enableComposition_{dwmapi_, "DwmEnableComposition"};
};

}  // namespace composition
