#pragma once

#ifdef _WIN32
#include "composition/CompositionService.h"

namespace composition {

// The process-wide service over the real system. Its first call reads the version numbers, so the
// program makes it at start-up, before any window exists.
CompositionService& SystemComposition();

}  // namespace composition
#endif
