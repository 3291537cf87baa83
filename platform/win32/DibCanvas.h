#pragma once
#include <windows.h>

#include <cstdint>

namespace platform {

// A 32-bit top-down bitmap in memory with a device context to draw on: what the chart is painted into before it
// goes to the screen, the clipboard or a PNG file.
class DibCanvas {
public:
    explicit DibCanvas(SIZE size);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return dc_; }
    SIZE Size() const { return size_; }
    // Blue, green, red from the low byte up, row by row from the top; complete once GDI has been flushed.
    const std::uint32_t* Pixels() const;

private:
    SIZE size_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};

}  // namespace platform
