#pragma once
#include <cstdint>

#include "platform/LibraryLoader.h"

namespace platform {

// Actions of DwmEnableComposition.
inline constexpr std::uint32_t kDisableComposition = 0;
inline constexpr std::uint32_t kEnableComposition = 1;

// The two dwmapi.dll exports the program uses, bound at first use so that the program starts on systems
// without the library. Once loaded, the library stays loaded for the object's lifetime. A missing
// library or export raises platform::Error.
class DwmApi {
public:
    explicit DwmApi(LibraryLoader& loader);

    // DwmIsCompositionEnabled read as an answer: only S_OK with a set flag is "on".
    bool CompositionEnabled();
    // Returns the export's HRESULT.
    std::int32_t DwmEnableComposition(std::uint32_t action) { return enableComposition_(action); }

private:
    LateBoundLibrary dwmapi_;
    LateBoundExport<std::int32_t(std::int32_t*)> isCompositionEnabled_{dwmapi_, "DwmIsCompositionEnabled"};
    LateBoundExport<std::int32_t(std::uint32_t)> enableComposition_{dwmapi_, "DwmEnableComposition"};
};

// A one-off question that loads dwmapi.dll for this call only: false when the library or export is missing or
// the query fails; a fault inside the export raises Error naming it.
bool DwmCompositionEnabledNow(LibraryLoader& loader);

}  // namespace platform
