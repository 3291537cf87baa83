/*
 * Measures the time until a window is visible, answers messages and has nothing left to paint. The
 * window is looked up again at each poll, so waiting may begin before it exists.
 */
#include "bench/ShownAndPainted.h"

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace bench {

double MillisecondsSince(LARGE_INTEGER start) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000 / static_cast<double>(frequency.QuadPart);
}

bool ShownAndPainted(HWND window) {
    return window && IsWindowVisible(window) && e2e::AnswersMessages(window) && e2e::HasNothingToPaint(window);
}

std::optional<double> MillisecondsToPainted(LARGE_INTEGER start, DWORD processId, const wchar_t* className) {
    const auto painted = [&] { return ShownAndPainted(e2e::FindTopLevel(processId, className)); };
    // Polling every millisecond keeps the overshoot small; a passed deadline gives no value.
    if (!e2e::WaitUntil(painted, e2e::kDeadline, std::chrono::milliseconds(1))) return std::nullopt;
    return MillisecondsSince(start);
}

}  // namespace bench
