/*
 * Builds synthetic fade records for the timing tests, with one step's duration set apart from the
 * rest.
 */
#pragma once
#include <cstdint>

#include "timing/FadeRecord.h"

namespace testing_fades {

// Every step takes `usualMicroseconds` but step `slowStep`, which takes `slowMicroseconds`.
inline timing::FadeRecord FadeWithOneSlowStep(bool compositionOn, std::int64_t usualMicroseconds,
                                              std::int64_t slowMicroseconds, int slowStep = 100) {
    timing::FadeRecord fade;
    fade.compositionOn = compositionOn;
    std::int64_t ticks = 0;
    for (int step = 0; step < timing::kFadeSteps; ++step) {
        // Ten ticks make a microsecond, and entries are running totals: with 100 usual and 5000
        // slow, entry 99 is 100000 and entry 100 is 150000.
        ticks += 10 * (step == slowStep ? slowMicroseconds : usualMicroseconds);
        fade.elapsedTicksAfterStep[step] = ticks;
    }
    return fade;
}

}  // namespace testing_fades
