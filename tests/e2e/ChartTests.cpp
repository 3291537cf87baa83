// The chart of a series written as PNG from the command line, decoded again with the system's imaging component.
#include <gtest/gtest.h>

#include <wincodec.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

constexpr std::uint32_t kInk = 0x222222;        // the axes and texts, as 0xRRGGBB
constexpr std::uint32_t kGlassOff = 0xE69F00;   // the series colour with composition off

// Every pixel of a PNG as 0xRRGGBB, with its size; empty when it does not decode.
std::vector<std::uint32_t> DecodePng(const std::wstring& path, UINT& width, UINT& height) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::uint32_t> pixels;
    IWICImagingFactory* factory = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    // The chain stops at the first failing step, so later pointers stay null and pixels stays
    // empty. The size may already be set by then, which is why callers check the pixels first.
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom))) {
        // Widened before multiplying, so the product is not formed in 32 bits where size_t is
        // larger.
        pixels.resize(static_cast<size_t>(width) * height);
        // Four bytes per pixel: a width of 1280 gives rows of 5120 bytes, and 800 rows give
        // 4,096,000 bytes in all.
        if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4, reinterpret_cast<BYTE*>(pixels.data())))) {
            pixels.clear();
        }
    }
    // Releases in the reverse order of creation and skips whatever the chain never reached.
    for (IUnknown* object : std::initializer_list<IUnknown*>{converter, frame, decoder, factory}) {
        if (object) object->Release();
    }
    // The fourth byte of this format carries no colour and may hold anything. Clearing it turns
    // 0xFF222222 into 0x222222, which then compares equal to kInk.
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

TEST(Chart, FromTheCommandLineWritesAPngOfTheStatedSizeWithAxesAndSeries) {
    wchar_t directory[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, directory);
    const std::wstring png = std::wstring(directory) + L"vitrolux-chart.png";
    // Removes a file left by an earlier run, so that a PNG found later must come from this one.
    DeleteFileW(png.c_str());
    // Declared before the program object, so the settings are in place before it is created and
    // are destroyed after it.
    AppDefaults settings({.version = L"win7", .dwmapiOverride = std::nullopt});
    App app({.arguments = {L"/series:3", L"/chart:" + png, L"/exit"}, .showCommand = std::nullopt});
    // Waiting for the exit first also ensures that the program is no longer writing when the file
    // is read.
    ASSERT_EQ(app.WaitForExit(std::chrono::seconds(60)), std::optional<DWORD>(0));

    UINT width = 0;
    UINT height = 0;
    const std::vector<std::uint32_t> pixels = DecodePng(png, width, height);
    ASSERT_FALSE(pixels.empty()) << "no PNG that decodes";
    EXPECT_EQ(width, 1280u);
    EXPECT_EQ(height, 800u);
    // Only exact matches count; pixels blended with the background at smooth edges do not. The
    // limit of 100 asks whether the colour is present in quantity, not for a particular drawing.
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), kInk), 100) << "no axes";
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), kGlassOff), 100) << "no series";
    DeleteFileW(png.c_str());
}

TEST(Chart, ShowChartOpensAnOwnedChartWindowThatEscCloses) {
    AppDefaults settings({.version = L"win7", .dwmapiOverride = std::nullopt});
    App app({.arguments = {L"/series:2"}, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // The memo text shows that the series has produced its results, so the chart is requested only
    // once there is something to draw.
    ASSERT_TRUE(WaitUntil([&] { return WindowText(ResultsMemo(window)).find(L"Series of 2") != std::wstring::npos; },
                          std::chrono::seconds(60)));
    ASSERT_TRUE(WaitUntilPainted(window));
    // Posted rather than sent, so the test does not block while the program handles the command.
    PostMessageW(window, WM_SYSCOMMAND, 0x0130, 0);
    HWND chart = nullptr;
    // The assignment keeps the handle for the checks below, and visibility is asked only once a
    // window was found.
    ASSERT_TRUE(WaitUntil([&] { return (chart = FindTopLevel(app.ProcessId(), L"VitroluxChart")) && IsWindowVisible(chart); }));
    EXPECT_EQ(WindowText(chart), L"Vitrolux - Chart");
    EXPECT_EQ(GetWindow(chart, GW_OWNER), window);
    EXPECT_TRUE(GetWindowLongW(chart, GWL_STYLE) & WS_THICKFRAME) << "not resizable";
    EXPECT_TRUE(WaitUntilPainted(chart));
    PostMessageW(chart, WM_KEYDOWN, VK_ESCAPE, 1);
    // The handle must stop being a window, so a chart that is merely hidden would not pass.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(chart); })) << "Esc did not close the chart";
    // The main window has to outlive its chart and still close normally with code 0.
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

TEST(Chart, AnUnwritablePngEndsWithANonZeroCodeUnderExit) {
    App app({.arguments = {L"/series:2", L"/chart:Z:\\nonexistent-vitrolux-folder\\chart.png", L"/exit"},
             .showCommand = std::nullopt});
    const auto exitCode = app.WaitForExit(std::chrono::seconds(60));
    // No value means that the program was still running after 60 seconds, so this must stop the
    // test before the code is read.
    ASSERT_TRUE(exitCode.has_value()) << "the program waits for someone";
    EXPECT_EQ(*exitCode, 1u);
}

}  // namespace
}  // namespace e2e
