#pragma once
#include "composition/CompositionService.h"

namespace composition {

// Composition can be switched off and on, and so compared, only on Windows 6.0 and 6.1 (Windows 8 keeps it on
// and older systems have none) and only where dwmapi.dll answers the query.
bool CanCompareComposition(CompositionService& composition);

}  // namespace composition
