#pragma once
#include "composition/CompositionService.h"
#include "timing/TransparencyTest.h"

// The system as the main window's handlers reach it. The program builds it once at start-up, before any window
// exists, and gives it to the window class before the window is created.
struct MainWindowServices {
    composition::CompositionService& composition;
    timing::TransparencyTestServices transparencyTest;
};
