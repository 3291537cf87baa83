/*
 * Binds the wrapper to dwmapi.dll by name, through the given loader.
 */
#include "composition/DwmApi.h"

namespace composition {

DwmApi::DwmApi(platform::LibraryLoader& loader) : dwmapi_(loader, L"dwmapi.dll") {}

}  // namespace composition
