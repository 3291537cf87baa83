/*
 * Books lateness in raw counter ticks and turns it into microseconds only when figures are asked
 * for. Begin opens a window; Wake then moves periods_ forward, which is both the count of periods
 * served and the index of the next deadline.
 */
#include "timing/AudioLateness.h"

#include <algorithm>

#include "timing/Median.h"
#include "timing/SeriesStatistics.h"

namespace timing {

AudioLateness::AudioLateness(AudioBufferSetting setting, std::int64_t counterFrequency, std::size_t recordedPeriods)
    : setting_(setting), counterFrequency_(counterFrequency) {
    // Filled once and emptied, so that every page is touched now and the thread meets no page fault on its way.
    latenessTicks_.resize(recordedPeriods);
    latenessTicks_.clear();
}

void AudioLateness::Begin(std::int64_t start) {
    start_ = start;
    periods_ = 0;
    missedPeriods_ = 0;
    worstTicks_ = 0;
    latenessTicks_.clear();
}

std::int64_t AudioLateness::Deadline(std::int64_t period) const {
    return start_ + setting_.TicksAfter(period + 1, counterFrequency_);
}

std::int64_t AudioLateness::NextDeadline() const { return Deadline(periods_); }

void AudioLateness::Wake(std::int64_t counter) {
    // With deadlines at 100, 200 and 300, a wake at 250 books latenesses 150 and 50, and only the
    // first period is missed, since 250 is past 200 but not 300.
    for (std::int64_t deadline = Deadline(periods_); deadline <= counter; deadline = Deadline(periods_)) {
        const std::int64_t lateness = counter - deadline;
        if (counter > Deadline(periods_ + 1)) ++missedPeriods_;
        worstTicks_ = std::max(worstTicks_, lateness);
        // Once the room is full, further latenesses are dropped, while the counts and the worst go
        // on.
        if (latenessTicks_.size() < latenessTicks_.capacity()) latenessTicks_.push_back(lateness);
        ++periods_;
    }
}

// Multiplying first keeps short times: 25 ticks at 10 MHz give 2, where dividing first gives 0.
std::int64_t AudioLateness::Microseconds(std::int64_t ticks) const { return ticks * 1'000'000 / counterFrequency_; }

AudioWindowFigures AudioLateness::Figures() const {
    AudioWindowFigures figures;
    figures.setting = setting_;
    figures.periods = periods_;
    figures.missedPeriods = missedPeriods_;
    figures.worstLatenessMicroseconds = Microseconds(worstTicks_);
    figures.periodsInPercentiles = static_cast<std::int64_t>(latenessTicks_.size());
    if (!latenessTicks_.empty()) {
        std::vector<std::int64_t> latenesses = latenessTicks_;
        figures.medianLatenessMicroseconds = Microseconds(Median(latenesses));
        figures.percentile99LatenessMicroseconds = Microseconds(NearestRankPercentile(std::move(latenesses), 99));
    }
    return figures;
}

}  // namespace timing
