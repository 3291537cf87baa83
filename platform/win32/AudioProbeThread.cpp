#include "platform/win32/AudioProbeThread.h"

#include <utility>

#include "platform/win32/LastError.h"

namespace platform {
namespace {

// Not in the headers for the Windows versions the program is built for.
constexpr DWORD kCreateWaitableTimerHighResolution = 0x00000002;
constexpr UINT kFinestTimerPeriodMilliseconds = 1;
constexpr UINT kTimerNoError = 0;

// Systems before Windows 10 1803 refuse the flag, and those before Vista lack the export.
HANDLE CreateHighResolutionTimer(LibraryLoader& loader) {
    const auto kernel32 = SystemLibrary::FindLoaded(loader, L"kernel32.dll");
    const auto createTimerEx =
        kernel32.Find<HANDLE(SECURITY_ATTRIBUTES*, const wchar_t*, DWORD, DWORD)>("CreateWaitableTimerExW");
    if (!createTimerEx) return nullptr;
    return createTimerEx(nullptr, nullptr, kCreateWaitableTimerHighResolution, SYNCHRONIZE | TIMER_MODIFY_STATE);
}

// Undoes the scheduler's task when the thread's work ends, raised or not.
class SchedulerTask {
public:
    SchedulerTask(HANDLE task, const SystemExport<BOOL(HANDLE)>& revert) : task_(task), revert_(revert) {}
    ~SchedulerTask() {
        if (task_ && revert_) revert_(task_);
    }
    SchedulerTask(const SchedulerTask&) = delete;
    SchedulerTask& operator=(const SchedulerTask&) = delete;

private:
    HANDLE task_;
    const SystemExport<BOOL(HANDLE)>& revert_;
};

}  // namespace

// Each wait arms the timer relative to now, from the counter's distance to the deadline: a waitable timer's
// absolute times follow the wall clock, which may be set while the probe runs. The first wait tells Start that
// the work has begun.
class AudioProbeThread::TimerWait final : public AudioWait {
public:
    TimerWait(HANDLE timer, HANDLE stop, HANDLE ready, std::int64_t counterFrequency)
        : timer_(timer), stop_(stop), ready_(ready), counterFrequency_(counterFrequency) {}

    bool Wait(std::int64_t ticks) override {
        if (ready_) {
            if (!SetEvent(ready_)) throw LastError(L"SetEvent");
            ready_ = nullptr;
        }
        if (ticks <= 0) return WaitForSingleObject(stop_, 0) != WAIT_OBJECT_0;
        // In 100-ns units, rounded up so that the timer never comes before the deadline; negative is relative.
        LARGE_INTEGER due{};
        due.QuadPart = -((ticks * 10'000'000 + counterFrequency_ - 1) / counterFrequency_);
        if (!SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) throw LastError(L"SetWaitableTimer");
        const HANDLE both[] = {stop_, timer_};
        const DWORD woken = WaitForMultipleObjects(2, both, FALSE, INFINITE);
        if (woken == WAIT_FAILED) throw LastError(L"WaitForMultipleObjects");
        return woken != WAIT_OBJECT_0;
    }

private:
    HANDLE timer_;
    HANDLE stop_;
    HANDLE ready_;
    std::int64_t counterFrequency_;
};

AudioProbeThread::AudioProbeThread(LibraryLoader& loader, CounterClock& clock)
    : avrt_(SystemLibrary::Load(loader, L"avrt.dll")),
      setThreadCharacteristics_(avrt_.Find<HANDLE(const wchar_t*, DWORD*)>("AvSetMmThreadCharacteristicsW")),
      revertThreadCharacteristics_(avrt_.Find<BOOL(HANDLE)>("AvRevertMmThreadCharacteristics")),
      winmm_(SystemLibrary::Load(loader, L"winmm.dll")),
      timeBeginPeriod_(winmm_.Find<UINT(UINT)>("timeBeginPeriod")),
      timeEndPeriod_(winmm_.Find<UINT(UINT)>("timeEndPeriod")) {
    if (!clock.QueryPerformanceFrequency(counterFrequency_)) {
        throw Error(L"The audio probe needs the high-resolution performance counter.");
    }
    timer_.Reset(CreateHighResolutionTimer(loader));
    highResolutionTimer_ = static_cast<bool>(timer_);
    if (!timer_) timer_.Reset(CreateWaitableTimerW(nullptr, FALSE, nullptr));
    if (!timer_) throw LastError(L"CreateWaitableTimerW");
    stop_.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop_) throw LastError(L"CreateEventW");
    ready_.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!ready_) throw LastError(L"CreateEventW");
}

AudioProbeThread::~AudioProbeThread() {
    try {
        Stop();
    } catch (...) {
        // The probe's owner is going too; there is no one left to tell.
    }
}

AudioThreadConditions AudioProbeThread::Start(AudioThreadWork& work) {
    Stop();
    work_ = &work;
    error_ = nullptr;
    priority_ = AudioThreadPriority::Normal;
    if (!ResetEvent(stop_.Get())) throw LastError(L"ResetEvent");
    timerPeriodTaken_ = timeBeginPeriod_ && timeBeginPeriod_(kFinestTimerPeriodMilliseconds) == kTimerNoError;

    thread_.Reset(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr));
    if (!thread_) {
        const SystemCallError error = LastError(L"CreateThread");
        GiveBackTimerPeriod();
        throw error;
    }
    const HANDLE readyOrEnded[] = {ready_.Get(), thread_.Get()};
    const DWORD woken = WaitForMultipleObjects(2, readyOrEnded, FALSE, INFINITE);
    // A thread that ended before its first wait raised on its way, or its work never waits; Stop raises the error.
    if (woken != WAIT_OBJECT_0) Stop();
    return {priority_, timerPeriodTaken_, highResolutionTimer_};
}

void AudioProbeThread::Stop() {
    if (!thread_) return;
    SetEvent(stop_.Get());
    WaitForSingleObject(thread_.Get(), INFINITE);
    thread_.Reset();
    CancelWaitableTimer(timer_.Get());
    GiveBackTimerPeriod();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void AudioProbeThread::GiveBackTimerPeriod() {
    if (timerPeriodTaken_) timeEndPeriod_(kFinestTimerPeriodMilliseconds);
    timerPeriodTaken_ = false;
}

DWORD WINAPI AudioProbeThread::ThreadMain(void* self) {
    static_cast<AudioProbeThread*>(self)->RunOnThread();
    return 0;
}

void AudioProbeThread::RunOnThread() {
    try {
        HANDLE task = nullptr;
        priority_ = RaisePriority(task);
        const SchedulerTask scheduled(task, revertThreadCharacteristics_);
        TimerWait wait(timer_.Get(), stop_.Get(), ready_.Get(), counterFrequency_);
        work_->Run(wait);
    } catch (...) {
        error_ = std::current_exception();
    }
}

AudioThreadPriority AudioProbeThread::RaisePriority(HANDLE& task) {
    DWORD taskIndex = 0;
    if (setThreadCharacteristics_) task = setThreadCharacteristics_(L"Pro Audio", &taskIndex);
    if (task) return AudioThreadPriority::ProAudioTask;
    if (SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL)) return AudioThreadPriority::TimeCritical;
    return AudioThreadPriority::Normal;
}

}  // namespace platform
