#pragma once

namespace platform {
class TApplication;
}

// The skins pack's start-up check: "/acver" on the command line shows its version box before the main
// window opens.
void ShowAcverBoxIfAsked(platform::TApplication& application);
