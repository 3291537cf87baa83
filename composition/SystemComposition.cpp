/*
 * Builds the service once, on the first call; dwm is declared first because service keeps a
 * reference to it.
 */
#ifdef _WIN32
#include "composition/SystemComposition.h"

namespace composition {

CompositionService& SystemComposition() {
    static DwmApi dwm(platform::SystemLibraryLoader());
    static CompositionService service(platform::ReadOsVersionNumbers(platform::SystemOsVersionSource()), dwm);
    return service;
}

}  // namespace composition
#endif
