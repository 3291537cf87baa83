/*
 * Times fades of one layered window in pairs, one fade with the audio probe running and one
 * without, and judges the median of the ratios within the pairs. The window, the probe and its
 * thread are made once and serve every fade, so making them is not part of a timing. All figures
 * are collected first and printed after the last pair.
 */
#include "bench/AudioCostAloneMeasurement.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "bench/Statistics.h"
#include "platform/CounterClock.h"
#include "platform/Error.h"
#include "platform/LibraryLoader.h"
#include "platform/win32/AudioProbeThread.h"
#include "timing/ScheduledAudioProbe.h"

namespace bench {
namespace {

constexpr int kPairsPerRun = 5;
constexpr double kMostCostRatio = 1.01;
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Handles what is already queued and returns without waiting; no message loop runs here, so the
// window depends on these calls.
void DrainMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// A maximised layered window of the program's style, as RawFade makes it.
HWND MakeFadingWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"AudioCostAlone";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW, windowClass.lpszClassName, L"AudioCostAlone",
                                  kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, 600, 400, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window) return nullptr;
    // A layered window does not appear until its attributes have been set, so it is made opaque
    // before it is shown.
    SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    ShowWindow(window, SW_SHOWMAXIMIZED);
    DrainMessages();
    return window;
}

// One fade of 256 assignments in milliseconds, the probe (when given) running from before it to after it.
double Fade(HWND window, timing::AudioProbe* probe) {
    // Start and Stop lie outside the two counter readings: the fade is charged with what the
    // running probe does to it, not with starting or stopping the probe.
    if (probe) probe->Start(timing::AudioBufferSetting());
    LARGE_INTEGER frequency{}, start{}, stop{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int alpha = 255; alpha >= 0; --alpha) {
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
    }
    QueryPerformanceCounter(&stop);
    if (probe) probe->Stop();
    // Opaque again and with the queue emptied, so that the next fade begins from the same state as
    // this one.
    SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    DrainMessages();
    // Ticks to milliseconds: at 10,000,000 ticks a second, 2,100,000 ticks are 210 ms.
    return static_cast<double>(stop.QuadPart - start.QuadPart) * 1000 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

bool MeasureAudioCostAlone(const Options& options) {
    // 21 runs, for example, make 105 pairs.
    const int pairs = options.runs * kPairsPerRun;
    std::printf("audio-cost-alone: %d pairs of fades in one process, with the audio probe and without, the order "
                "alternating\n",
                pairs);
    try {
        platform::AudioProbeThread thread(platform::SystemLibraryLoader(), platform::SystemCounterClock());
        timing::ScheduledAudioProbe probe(thread, platform::SystemCounterClock());
        HWND window = MakeFadingWindow();
        if (!window) {
            std::printf("  the window could not be made\n");
            return false;
        }
        // One warm-up fade each way, the times thrown away, so that first-use costs do not fall on
        // the first pair.
        Fade(window, &probe);
        Fade(window, nullptr);
        std::vector<double> probed, unprobed, pairRatios;
        for (int pair = 0; pair < pairs; ++pair) {
            // Pair 0 fades with the probe first, pair 1 without it first, and so on. The two times
            // are then filed by kind, not by order, so the ratio is probed over unprobed in every
            // pair: 212.1 ms against 210 ms gives 1.01.
            const bool probedFirst = pair % 2 == 0;
            const double first = Fade(window, probedFirst ? &probe : nullptr);
            const double second = Fade(window, probedFirst ? nullptr : &probe);
            probed.push_back(probedFirst ? first : second);
            unprobed.push_back(probedFirst ? second : first);
            pairRatios.push_back(probed.back() / unprobed.back());
        }
        DestroyWindow(window);
        // Under Wine a fade takes one of two times, about 210 and 270 ms, and changes between them at random; the
        // medians of all fades move with the mix, the ratio within a pair does not.
        const double pairRatio = MedianOf(pairRatios);
        const auto [lower, upper] = MedianInterval(pairRatios);
        std::printf("  median fade %.2f ms with the probe, %.2f ms without: ratio %.4f\n", MedianOf(probed),
                    MedianOf(unprobed), MedianOf(probed) / MedianOf(unprobed));
        std::printf("  per-pair ratios: median %.4f, quartiles %.4f to %.4f; 95 %% interval of the median %.4f to "
                    "%.4f\n",
                    pairRatio, QuantileOf(pairRatios, 0.25), QuantileOf(pairRatios, 0.75), lower, upper);
        // The median alone decides. The interval only adds a remark: one from 0.998 to 1.015 has
        // the goal inside it, so the PASS or MISS is printed as within noise.
        const bool met = pairRatio <= kMostCostRatio;
        std::printf("  goal median per-pair ratio at most 1.01: %s%s\n", met ? "PASS" : "MISS",
                    lower <= kMostCostRatio && upper > kMostCostRatio ? ", within noise of the goal" : "");
        return met;
    } catch (const platform::Error& error) {
        std::printf("audio-cost-alone: %s\n", error.what());
        return false;
    }
}

}  // namespace bench
