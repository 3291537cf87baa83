#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A top-down 32-bit BGR picture (the layout of a GDI DIB section) as PNG bytes, through the Windows Imaging
// Component loaded at run time, with its resolution set to `dotsPerInch`. Raises Error when WIC is missing or
// fails.
std::string EncodePng(const std::uint32_t* pixels, int width, int height, double dotsPerInch);

}  // namespace platform
