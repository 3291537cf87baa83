/*
 * Allows a comparison on Windows versions 6.0 and 6.1 alone, provided DesktopCompositionOn, whose
 * answer is ignored, throws no platform::Error.
 */
#include "composition/ComparisonAvailability.h"

#include "platform/Error.h"

namespace composition {

bool CanCompareComposition(CompositionService& composition) {
    if (composition.OSMajorVersion() != 6 || composition.OSMinorVersion() > 1) return false;
    try {
        composition.DesktopCompositionOn();
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

}  // namespace composition
