// A small picture through the system's PNG encoder, then read back with its decoder.
#include <windows.h>

#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/ComLibrary.h"
#include "platform/win32/PngEncoder.h"

namespace layer_test {
namespace {

constexpr CLSID kImagingFactory = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
constexpr IID kImagingFactoryInterface = {0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};
constexpr GUID kBgr32 = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0e}};

// Goes through unsigned char so that a byte of 0x80 or more is not sign-extended over the higher
// ones. The caller must make sure that four bytes exist from `at`; 00 00 00 0C reads as 12.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<unsigned char>(bytes[at + 3]);
}

// The pixel at (x, y) of a PNG, decoded as 32-bit BGR.
std::uint32_t DecodedPixel(const std::string& png, int x, int y) {
    IWICImagingFactory* factory = nullptr;
    EXPECT_HRESULT_SUCCEEDED(
        platform::CreateComInstance(kImagingFactory, kImagingFactoryInterface, reinterpret_cast<void**>(&factory)));
    IWICStream* stream = nullptr;
    factory->CreateStream(&stream);
    // The stream reads the string's own bytes without copying them, so `png` must outlive it; the
    // cast is there because the call takes a non-const pointer.
    stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(png.data())), static_cast<DWORD>(png.size()));
    IWICBitmapDecoder* decoder = nullptr;
    EXPECT_HRESULT_SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder));
    IWICBitmapFrameDecode* frame = nullptr;
    decoder->GetFrame(0, &frame);
    IWICFormatConverter* converter = nullptr;
    factory->CreateFormatConverter(&converter);
    // Converting first makes the four bytes copied below mean the same whatever pixel format the
    // encoder chose for the file.
    converter->Initialize(frame, kBgr32, WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom);
    std::uint32_t pixel = 0;
    const WICRect one{x, y, 1, 1};
    converter->CopyPixels(&one, 4, 4, reinterpret_cast<BYTE*>(&pixel));
    converter->Release();
    frame->Release();
    decoder->Release();
    stream->Release();
    factory->Release();
    return pixel & 0xFFFFFF;
}

TEST(PngEncoder, WritesAPngOfTheSizeWhoseDecodedPixelsMatch) {
    constexpr int kWidth = 12;
    constexpr int kHeight = 7;
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0x00FFFFFF);
    // Row 3, column 5 is element 41; the two numbers differ, so swapped axes would read white
    // there.
    pixels[3 * kWidth + 5] = 0x00B27200;  // blue 0xB2, green 0x72, red 0x00
    const std::string png = platform::EncodePng(pixels.data(), kWidth, kHeight, 96.0);

    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4),
    // so past this check the fixed offsets below exist.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The header's data starts at 8 + 4 + 4 = 16, with the width first and the height four bytes
    // on.
    EXPECT_EQ(BigEndian(png, 16), static_cast<std::uint32_t>(kWidth));
    EXPECT_EQ(BigEndian(png, 20), static_cast<std::uint32_t>(kHeight));
    EXPECT_EQ(DecodedPixel(png, 5, 3), 0x00B27200u);
    EXPECT_EQ(DecodedPixel(png, 0, 0), 0x00FFFFFFu);
}

}  // namespace
}  // namespace layer_test
