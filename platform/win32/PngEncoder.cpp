/*
 * Turns a 32-bit picture in memory into the bytes of a PNG file, held in a string. The Windows
 * Imaging Component wraps the pixels as a bitmap, and its PNG encoder writes them as one frame
 * into a stream in memory. The stream is read back only after the frame and then the encoder have
 * been committed. A COM call that fails on the way ends the work with an Error that names the
 * step.
 */
#include "platform/win32/PngEncoder.h"

#include <wincodec.h>

#include "platform/Error.h"
#include "platform/win32/ComLibrary.h"
#include "platform/win32/ComPtr.h"

namespace platform {
namespace {

// Spelt out here rather than linked from windowscodecs' import library, which would import it at start-up.
constexpr CLSID kImagingFactory = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
constexpr IID kImagingFactoryInterface = {0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};
constexpr GUID kPngContainer = {0x1b7cfaf4, 0x713f, 0x473c, {0xbb, 0xcd, 0x61, 0x37, 0x42, 0x5f, 0xae, 0xaf}};
constexpr GUID kBgr32 = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0e}};

// The step's wording has to read well before "failed". The code follows as eight hex digits, so
// E_FAIL shows as 80004005.
void Check(HRESULT result, const wchar_t* step) {
    if (FAILED(result)) {
        wchar_t code[16];
        wsprintfW(code, L"%08lX", static_cast<unsigned long>(result));
        throw Error(std::wstring(L"Cannot make the PNG picture: ") + step + L" failed (" + code + L").");
    }
}

std::string ReadWhole(IStream* stream) {
    STATSTG status{};
    Check(stream->Stat(&status, STATFLAG_NONAME), L"reading the encoded picture");
    // Writing has moved the stream's position on, so it goes back to the start before the bytes
    // are read.
    Check(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), L"reading the encoded picture");
    std::string bytes(static_cast<std::size_t>(status.cbSize.QuadPart), '\0');
    ULONG read = 0;
    Check(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), L"reading the encoded picture");
    // Read may deliver fewer bytes than asked for; the string keeps only those that came.
    bytes.resize(read);
    return bytes;
}

}  // namespace

std::string EncodePng(const std::uint32_t* pixels, int width, int height, double dotsPerInch) {
    ComPtr<IWICImagingFactory> factory;
    Check(CreateComInstance(kImagingFactory, kImagingFactoryInterface, reinterpret_cast<void**>(factory.Out())),
          L"the Windows Imaging Component");
    ComPtr<IWICBitmap> bitmap;
    // Four bytes a pixel with no padding between rows: a width of 640 gives a stride of 2560
    // bytes.
    const UINT stride = static_cast<UINT>(width) * 4;
    Check(factory->CreateBitmapFromMemory(static_cast<UINT>(width), static_cast<UINT>(height), kBgr32, stride,
                                          stride * static_cast<UINT>(height),
                                          reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels)), bitmap.Out()),
          L"taking the picture");
    ComPtr<IStream> stream;
    Check(CreateMemoryStream(stream.Out()), L"a memory stream");
    ComPtr<IWICBitmapEncoder> encoder;
    Check(factory->CreateEncoder(kPngContainer, nullptr, encoder.Out()), L"the PNG encoder");
    Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), L"the PNG encoder");
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    Check(encoder->CreateNewFrame(frame.Out(), options.Out()), L"a PNG frame");
    Check(frame->Initialize(options.Get()), L"a PNG frame");
    // The frame takes its size and pixel format only after Initialize, and both before the pixels
    // are written.
    Check(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)), L"the picture's size");
    Check(frame->SetResolution(dotsPerInch, dotsPerInch), L"the picture's resolution");
    // The encoder may choose another pixel format; WriteSource converts to it.
    WICPixelFormatGUID format = kBgr32;
    Check(frame->SetPixelFormat(&format), L"the picture's pixel format");
    Check(frame->WriteSource(bitmap.Get(), nullptr), L"encoding the picture");
    Check(frame->Commit(), L"encoding the picture");
    // The frame is committed before the encoder that holds it; until both are done the stream has
    // no complete PNG file.
    Check(encoder->Commit(), L"encoding the picture");
    return ReadWhole(stream.Get());
}

}  // namespace platform
