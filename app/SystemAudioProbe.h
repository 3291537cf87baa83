#pragma once
#include <memory>

#include "timing/AudioProbe.h"

// The audio probe on this system: a thread of the program's own on Windows' scheduler and timers, bound at run time.
std::unique_ptr<timing::AudioProbe> MakeSystemAudioProbe();
