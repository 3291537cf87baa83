#pragma once
#include <windows.h>

#include <cstdint>
#include <exception>

#include "platform/AudioThread.h"
#include "platform/CounterClock.h"
#include "platform/LibraryLoader.h"
#include "platform/win32/OwnedHandle.h"

namespace platform {

// The audio thread on Windows. It asks the multimedia class scheduler (avrt.dll, Vista on) for the "Pro Audio"
// task and falls back to THREAD_PRIORITY_TIME_CRITICAL; it asks winmm.dll for the 1 ms timer period while it
// runs; it waits on a high-resolution waitable timer where kernel32 has one (Windows 10 1803 on) and on a plain
// one otherwise. All three libraries' exports are looked up at run time from the system directory, so the
// program's imports stay those XP ships and winmm.dll is not mapped until a probe is made.
class AudioProbeThread final : public AudioThread {
public:
    // Makes the thread's timer and events, which every Start uses again; raises Error when it cannot.
    AudioProbeThread(LibraryLoader& loader, CounterClock& clock);
    // Stops a thread that still runs; an error it raised goes unreported.
    ~AudioProbeThread() override;
    AudioProbeThread(const AudioProbeThread&) = delete;
    AudioProbeThread& operator=(const AudioProbeThread&) = delete;

    AudioThreadConditions Start(AudioThreadWork& work) override;
    void Stop() override;

private:
    class TimerWait;

    static DWORD WINAPI ThreadMain(void* self);
    void RunOnThread();
    AudioThreadPriority RaisePriority(HANDLE& task);
    void GiveBackTimerPeriod();

    SystemLibrary avrt_;
    SystemExport<HANDLE(const wchar_t*, DWORD*)> setThreadCharacteristics_;
    SystemExport<BOOL(HANDLE)> revertThreadCharacteristics_;
    SystemLibrary winmm_;
    SystemExport<UINT(UINT)> timeBeginPeriod_;
    SystemExport<UINT(UINT)> timeEndPeriod_;

    std::int64_t counterFrequency_ = 0;
    bool highResolutionTimer_ = false;
    OwnedHandle timer_;
    OwnedHandle stop_;
    OwnedHandle ready_;
    OwnedHandle thread_;

    // Written by the thread before it sets ready_ or ends, read after.
    AudioThreadWork* work_ = nullptr;
    AudioThreadPriority priority_ = AudioThreadPriority::Normal;
    std::exception_ptr error_;
    bool timerPeriodTaken_ = false;
};

}  // namespace platform
