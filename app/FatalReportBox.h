#pragma once
#include <optional>

// The second run of the program that shows a report the crash reporter could not show safely in the process that
// stopped. When the command line is the one the crash reporter starts it with (FatalReportCommand.h), it shows the
// box, lets the stopped process go once the box is about to show, and returns the exit code; otherwise nothing.
std::optional<int> ShowFatalReportIfAsked();
