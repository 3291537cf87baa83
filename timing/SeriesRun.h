#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "composition/CompositionService.h"
#include "platform/Stopwatch.h"
#include "platform/UtcTimeSource.h"
#include "timing/AudioProbe.h"
#include "timing/FadeRecord.h"
#include "timing/SeriesWindow.h"
#include "timing/StoppingRule.h"

namespace timing {

struct SeriesPlan {
    int fadeCount = 0;  // for each composition state when comparing; with withinPercent the most
    bool compare = false;
    std::optional<double> withinPercent;  // stop once the result is known within +/- this many per cent
    std::optional<std::uint32_t> seed;    // of a comparison's order; drawn at random when not given
    std::optional<int> blockLength;       // of a comparison's blocks; chosen from what a switch costs when not given
    // The user's audio buffer: what the window's thread and the audio probe are measured against.
    AudioBufferSetting buffer;
    // Whether an audio probe runs during the fades; the caller makes one for SeriesServices only then, so that with
    // it turned off nothing of it exists.
    bool probeAudio = true;
};

struct SeriesServices {
    platform::StopwatchTimebase& stopwatchTimebase;
    composition::CompositionService& composition;
    platform::UtcTimeSource& utcTime;
    int seriesNumber;
    AudioProbe* audioProbe;  // runs during every fade of the series; none when the user turned it off
};

// ResultKnown: the plan's withinPercent was met, at the latest with its last fade. Failed: an error ended it.
// SessionEnding: stopped as StoppedByUser is, because Windows was ending the session.
enum class SeriesOutcome { Completed, ResultKnown, StoppedByUser, SessionEnding, CompositionUnreachable, Failed };

struct SeriesResult {
    std::vector<FadeRecord> fades;  // every fade after the warm-up, settling ones included, in run order
    SeriesOutcome outcome = SeriesOutcome::Completed;
    std::wstring message;  // why it stopped: for CompositionUnreachable, and the error's own text for Failed
    int fadesAsked = 0;    // counted ones, what the progress counts to: the fade count, or twice it when comparing
    int blockLength = 0;   // of a comparison: each of its whole units holds 4 * blockLength counted fades
    bool settling = false;  // a comparison whose every switch was followed by a settling fade
    int spoiltFades = 0;    // run but not kept: composition was not in the asked state just before and after
    // The latest decision of the stopping rule at a place where the series could stop, with the width it judged.
    std::optional<StopCheck> lastStopDecision;
    // Composition was switched and is not back in its state at the start: what the memo says of it.
    std::optional<std::wstring> compositionNotPutBack;
    // The audio probe run as long as a fade with nothing fading, before the first counted fade.
    AudioFade idleAudio;
};

// Fades the maximised window from opacity 255 to 0 again and again, timing each opacity assignment. One
// warm-up fade runs first and is not returned. A plain series (timing/PlainSeries.h) leaves composition as it
// is; a comparison (timing/ComparisonRun.h) switches it back and forth. However the series ends the window is
// left normal and opaque, its progress ended, and composition asked back into its state at the start if it was
// switched. An error does not end it there: the fades done come back with the outcome Failed and the error's text.
SeriesResult RunSeries(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services);

}  // namespace timing
