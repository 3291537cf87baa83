#pragma once
#include <cstdint>

namespace platform {

// How an audio thread waits between its deadlines.
class AudioWait {
public:
    virtual ~AudioWait() = default;
    // Waits `ticks` of the performance counter, or less when the thread is asked to stop; with 0 it only looks.
    // False when the thread is to stop.
    virtual bool Wait(std::int64_t ticks) = 0;
};

// What an audio thread does once it runs at its priority: it returns when its wait says stop.
class AudioThreadWork {
public:
    virtual ~AudioThreadWork() = default;
    virtual void Run(AudioWait& wait) = 0;
};

enum class AudioThreadPriority {
    ProAudioTask,  // the multimedia class scheduler took the thread on as a "Pro Audio" task
    TimeCritical,  // the scheduler is missing or refused, and the thread runs at THREAD_PRIORITY_TIME_CRITICAL
    Normal,        // neither could be had
};

// What the system gave an audio thread.
struct AudioThreadConditions {
    AudioThreadPriority priority = AudioThreadPriority::Normal;
    // The system timer was asked for its finest period, 1 ms, and accepted. What it reached shows in how late
    // the wakes come, which a coarser timer makes as long as its period.
    bool finestTimerPeriod = false;
    // The waits go through a high-resolution waitable timer, which the system offers from Windows 10 1803 on.
    bool highResolutionTimer = false;

    friend bool operator==(const AudioThreadConditions&, const AudioThreadConditions&) = default;
};

// Seam over a thread that lives as an audio stream's thread would: at the highest priority the system gives
// audio, with the finest system timer, waking on a timer.
class AudioThread {
public:
    virtual ~AudioThread() = default;
    // Starts the thread, which takes its priority and then runs `work`; returns once the work first waits, so that
    // what it does before (the schedule's start) comes before whatever the caller does next. Raises Error when the
    // thread cannot be had, and the work's own error when it raised before its first wait. A thread that runs is
    // stopped first.
    virtual AudioThreadConditions Start(AudioThreadWork& work) = 0;
    // Tells the work's wait to stop, waits for the thread to end and gives the system timer its period back. An
    // Error raised on the thread is raised here. Does nothing when no thread runs.
    virtual void Stop() = 0;
};

}  // namespace platform
