// The audio probe on a real thread, timer and counter: what priority it reports and gets, how many periods it
// counts over a known time, and that it leaves no thread or handle behind.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/CounterClock.h"
#include "platform/Error.h"
#include "platform/LibraryLoader.h"
#include "platform/win32/AudioProbeThread.h"
#include "timing/ScheduledAudioProbe.h"

namespace layer_test {
namespace {

using platform::AudioThreadPriority;

// The system's loader, except for what the test sets up: avrt.dll missing, or a stand-in for it whose task the
// test decides, and kernel32's exports newer than XP missing.
class SystemWithStandIns final : public platform::LibraryLoader {
public:
    enum class Scheduler { System, Missing, Refuses, Accepts };
    Scheduler scheduler = Scheduler::System;
    bool kernel32OfXp = false;

    static inline int reverts = 0;
    static inline HANDLE revertedTask = nullptr;
    // The task the stand-in hands out: an address of its own, so no real handle can be taken for it.
    static inline char standInTask = 0;

    void* LoadSystemLibrary(const wchar_t* fileName) override {
        if (std::wstring(fileName) != L"avrt.dll" || scheduler == Scheduler::System) {
            return system_.LoadSystemLibrary(fileName);
        }
        return scheduler == Scheduler::Missing ? nullptr : &standInAvrt_;
    }

    void* ReferenceLoadedLibrary(const wchar_t* fileName) override {
        if (kernel32OfXp && std::wstring(fileName) == L"kernel32.dll") return nullptr;
        return system_.ReferenceLoadedLibrary(fileName);
    }

    void* FindExport(void* module, const char* exportName) override {
        if (module != &standInAvrt_) return system_.FindExport(module, exportName);
        if (std::strcmp(exportName, "AvSetMmThreadCharacteristicsW") == 0) {
            return reinterpret_cast<void*>(scheduler == Scheduler::Accepts ? &Accept : &Refuse);
        }
        if (std::strcmp(exportName, "AvRevertMmThreadCharacteristics") == 0) return reinterpret_cast<void*>(&Revert);
        return nullptr;
    }

    void Free(void* module) override {
        if (module != &standInAvrt_) system_.Free(module);
    }

private:
    static HANDLE WINAPI Accept(const wchar_t*, DWORD* taskIndex) {
        *taskIndex = 1;
        return &standInTask;
    }
    static HANDLE WINAPI Refuse(const wchar_t*, DWORD*) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    static BOOL WINAPI Revert(HANDLE task) {
        ++reverts;
        revertedTask = task;
        return TRUE;
    }

    platform::LibraryLoader& system_ = platform::SystemLibraryLoader();
    char standInAvrt_ = 0;
};

// Work that notes the thread's priority and waits, as the schedule does, until it is told to stop.
class NotePriority final : public platform::AudioThreadWork {
public:
    int priority = THREAD_PRIORITY_ERROR_RETURN;

    void Run(platform::AudioWait& wait) override {
        priority = GetThreadPriority(GetCurrentThread());
        while (wait.Wait(1000)) {
        }
    }
};

TEST(AudioProbeThread, SaysWhichPriorityItGotAndRunsAtIt) {
    using Scheduler = SystemWithStandIns::Scheduler;
    const struct {
        const char* name;
        Scheduler scheduler;
        AudioThreadPriority priority;
        int threadPriority;  // THREAD_PRIORITY_ERROR_RETURN: whatever the scheduler gave
    } cases[] = {
        {"the scheduler takes the task", Scheduler::Accepts, AudioThreadPriority::ProAudioTask,
         THREAD_PRIORITY_ERROR_RETURN},
        {"the scheduler refuses", Scheduler::Refuses, AudioThreadPriority::TimeCritical, THREAD_PRIORITY_TIME_CRITICAL},
        {"no scheduler", Scheduler::Missing, AudioThreadPriority::TimeCritical, THREAD_PRIORITY_TIME_CRITICAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SystemWithStandIns loader;
        loader.scheduler = c.scheduler;
        SystemWithStandIns::reverts = 0;
        platform::AudioProbeThread thread(loader, platform::SystemCounterClock());
        NotePriority work;
        EXPECT_EQ(thread.Start(work).priority, c.priority);
        // Read before the stop: Start returns once the work has come to its first wait.
        if (c.threadPriority != THREAD_PRIORITY_ERROR_RETURN) {
            EXPECT_EQ(work.priority, c.threadPriority);
        }
        thread.Stop();
        // The task is given back, and only a task that was had.
        const bool hadTask = c.priority == AudioThreadPriority::ProAudioTask;
        EXPECT_EQ(SystemWithStandIns::reverts, hadTask ? 1 : 0);
        if (hadTask) {
            EXPECT_EQ(SystemWithStandIns::revertedTask, &SystemWithStandIns::standInTask);
        }
    }
}

TEST(AudioProbeThread, OnTheSystemsOwnSchedulerGetsARaisedPriority) {
    platform::AudioProbeThread thread(platform::SystemLibraryLoader(), platform::SystemCounterClock());
    NotePriority work;
    const auto conditions = thread.Start(work);
    thread.Stop();
    // Wine's avrt.dll hands out a task without changing anything; Windows' scheduler may be switched off.
    EXPECT_NE(conditions.priority, AudioThreadPriority::Normal);
    if (conditions.priority == AudioThreadPriority::TimeCritical) {
        EXPECT_EQ(work.priority, THREAD_PRIORITY_TIME_CRITICAL);
    }
    EXPECT_TRUE(conditions.finestTimerPeriod);
    std::printf("  priority %s, 1 ms timer %s, high-resolution timer %s\n",
                conditions.priority == AudioThreadPriority::ProAudioTask ? "Pro Audio task" : "time critical",
                conditions.finestTimerPeriod ? "yes" : "no", conditions.highResolutionTimer ? "yes" : "no");
}

std::int64_t Counter() { return platform::SystemCounterClock().QueryPerformanceCounter(); }

// Every deadline between the start and the stop counts, however late the wakes came, so the count is bounded
// on both sides by the counter readings around the probe, whatever the machine's load.
TEST(AudioProbeThread, CountsThePeriodsOfAKnownTimeOnEitherTimer) {
    std::int64_t frequency = 0;
    ASSERT_TRUE(platform::SystemCounterClock().QueryPerformanceFrequency(frequency));
    for (const bool kernel32OfXp : {false, true}) {
        SCOPED_TRACE(kernel32OfXp ? "plain timer" : "high-resolution timer where there is one");
        SystemWithStandIns loader;
        loader.kernel32OfXp = kernel32OfXp;
        platform::AudioProbeThread thread(loader, platform::SystemCounterClock());
        timing::ScheduledAudioProbe probe(thread, platform::SystemCounterClock());
        const auto setting = *timing::AudioBufferSetting::Make(64, 44100);

        const std::int64_t beforeStart = Counter();
        probe.Start(setting);
        const std::int64_t afterStart = Counter();
        Sleep(400);
        const std::int64_t beforeStop = Counter();
        const auto result = probe.Stop();
        const std::int64_t afterStop = Counter();

        if (kernel32OfXp) {
            EXPECT_FALSE(result.conditions.highResolutionTimer);
        }
        const double periodTicks = setting.PeriodMicroseconds() * frequency / 1e6;
        EXPECT_GE(result.figures.periods, static_cast<std::int64_t>((beforeStop - afterStart) / periodTicks) - 1);
        EXPECT_LE(result.figures.periods, static_cast<std::int64_t>((afterStop - beforeStart) / periodTicks) + 1);
        EXPECT_LE(result.figures.missedPeriods, result.figures.periods);
        EXPECT_EQ(result.figures.periodsInPercentiles, result.figures.periods);
        EXPECT_LE(result.figures.medianLatenessMicroseconds, result.figures.percentile99LatenessMicroseconds);
        EXPECT_LE(result.figures.percentile99LatenessMicroseconds, result.figures.worstLatenessMicroseconds);
    }
}

int ThreadsOfThisProcess() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int threads = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++threads;
    }
    CloseHandle(snapshot);
    return threads;
}

// Windows counts a process's handles; Wine answers 0. Wine hands out the lowest free handle instead, so there the
// handle the next object gets shows whether one was left open below it.
struct OpenHandles {
    DWORD count = 0;
    HANDLE next = nullptr;

    static OpenHandles Now() {
        OpenHandles handles;
        EXPECT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &handles.count));
        handles.next = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        CloseHandle(handles.next);
        return handles;
    }
};

TEST(AudioProbeThread, StartAndStopOverAndOverLeaveNoThreadOrHandleBehind) {
    platform::AudioProbeThread thread(platform::SystemLibraryLoader(), platform::SystemCounterClock());
    timing::ScheduledAudioProbe probe(thread, platform::SystemCounterClock());
    // The first round loads what the system loads once.
    probe.Start(timing::AudioBufferSetting());
    probe.Stop();
    const int threads = ThreadsOfThisProcess();
    const OpenHandles handles = OpenHandles::Now();
    ASSERT_GT(threads, 0);
    for (int round = 0; round < 100; ++round) {
        probe.Start(timing::AudioBufferSetting());
        if (round % 10 == 0) Sleep(5);
        probe.Stop();
    }
    EXPECT_EQ(ThreadsOfThisProcess(), threads);
    const OpenHandles after = OpenHandles::Now();
    EXPECT_EQ(after.count, handles.count);
    EXPECT_EQ(after.next, handles.next);
}

class Raise final : public platform::AudioThreadWork {
public:
    void Run(platform::AudioWait&) override { throw platform::Error(L"raised on the audio thread"); }
};

class RaiseAfterItsFirstWait final : public platform::AudioThreadWork {
public:
    void Run(platform::AudioWait& wait) override {
        wait.Wait(0);
        throw platform::Error(L"raised on the audio thread");
    }
};

TEST(AudioProbeThread, AnErrorOnTheThreadIsRaisedOnce) {
    platform::AudioProbeThread thread(platform::SystemLibraryLoader(), platform::SystemCounterClock());
    Raise beforeItsFirstWait;
    EXPECT_THROW(thread.Start(beforeItsFirstWait), platform::Error);
    EXPECT_NO_THROW(thread.Stop());
    RaiseAfterItsFirstWait afterIt;
    thread.Start(afterIt);
    EXPECT_THROW(thread.Stop(), platform::Error);
    EXPECT_NO_THROW(thread.Stop());
}

}  // namespace
}  // namespace layer_test
