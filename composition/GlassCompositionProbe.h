#pragma once
#include "platform/LibraryLoader.h"
#include "platform/OsVersion.h"

namespace composition {

// The Run Test's own composition check: asks the version afresh and loads dwmapi.dll for this call
// only. Any failure on the way means "off"; nothing is raised for it, except a fault inside the export, which
// raises platform::Error naming it (the library stays loaded no longer than the call).
bool GlassCompositionProbe(platform::OsVersionSource& versions, platform::LibraryLoader& loader);

}  // namespace composition
