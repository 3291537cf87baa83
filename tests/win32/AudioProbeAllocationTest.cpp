// The probe's thread allocates nothing while it runs: an allocation there could wait on the heap's lock behind a
// thread of lower priority, the very stall an audio thread must never make.
#include <windows.h>

#include <atomic>
#include <new>

#include <gtest/gtest.h>

#include "platform/CounterClock.h"
#include "platform/LibraryLoader.h"
#include "platform/win32/AudioProbeThread.h"
#include "timing/ScheduledAudioProbe.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

// Every C++ allocation of the test program goes through here; the array and nothrow forms call this one.
void* operator new(std::size_t size) {
    if (counting.load()) ++allocations;
    if (void* memory = HeapAlloc(GetProcessHeap(), 0, size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    if (memory) HeapFree(GetProcessHeap(), 0, memory);
}
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace layer_test {
namespace {

TEST(AudioProbeAllocation, TheThreadAllocatesNothingWhileItRuns) {
    platform::AudioProbeThread thread(platform::SystemLibraryLoader(), platform::SystemCounterClock());
    timing::ScheduledAudioProbe probe(thread, platform::SystemCounterClock());
    // The shortest period wakes the thread most often.
    probe.Start(*timing::AudioBufferSetting::Make(32, 192000));
    counting = true;
    Sleep(300);
    counting = false;
    const auto figures = probe.Stop().figures;
    EXPECT_GT(figures.periods, 0);
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace layer_test
