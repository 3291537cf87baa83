#pragma once
#include <windows.h>

#include <cstdint>
#include <string_view>

namespace platform {

// A 32-bit top-down bitmap in memory with a device context to draw on: a picture is painted into it before it
// goes to the screen, the clipboard or a PNG file.
class DibCanvas {
public:
    // `picture` names what is painted, for the error raised when the bitmap cannot be made ("the chart").
    DibCanvas(SIZE size, std::wstring_view picture);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return dc_; }
    SIZE Size() const { return size_; }
    // Blue, green, red from the low byte up, row by row from the top; complete once GDI has been flushed.
    const std::uint32_t* Pixels() const;
    // The same pixels to write; GDI drawing after the writes is laid over them.
    std::uint32_t* Pixels();

private:
    SIZE size_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};

}  // namespace platform
