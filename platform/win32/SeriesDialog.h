#pragma once
#include <windows.h>

#include <optional>

namespace platform {

struct SeriesChoice {
    int fadeCount = 20;
    bool compare = false;
};

// The modal "Run Test Series" dialog: the number of fades (2 to 1000, with an up-down control) and whether to
// compare composition on and off, which is offered only when `compareAvailable`. Nothing when cancelled.
std::optional<SeriesChoice> AskForSeries(HWND owner, bool compareAvailable);

}  // namespace platform
