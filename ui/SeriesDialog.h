#pragma once
#include <windows.h>

#include <optional>

#include "timing/AudioBufferSetting.h"

// How closely "Stop when the result is known within" asks for the result, in per cent of it.
constexpr int kStopWhenKnownPercent = 2;

struct SeriesChoice {
    int fadeCount = 20;
    bool compare = false;
    bool stopWhenKnown = false;  // the count is then the most fades per state
    timing::AudioBufferSetting buffer;
    bool probeAudio = true;  // whether the audio thread is measured during the fades
};

// The modal "Run Test Series" dialog: the number of fades (in timing::kSeriesFadeCountRange, with an up-down
// control), whether to compare composition on and off, which is offered only when `compareAvailable`, whether to
// stop once the result is known closely enough, the user's audio buffer (a size typed or picked, one of the
// rates) and whether to measure the audio thread. Nothing when cancelled.
std::optional<SeriesChoice> AskForSeries(HWND owner, bool compareAvailable);
