#pragma once
#include <optional>

namespace platform {
class TApplication;
}
struct MainWindowServices;

// "/series:N [/compare [/seed:S]] [/within:P] [/csv:PATH] [/chart:PATH] [/exit]": reads the command line before the
// main window exists. A mistake in it is shown in a box, or, with /exit, ends the program at once: the exit code is
// then returned, 2, or 1 for an error met while looking at the system. Otherwise a series asked for is handed to the
// main window, which runs it once it shows.
std::optional<int> PrepareCommandLineSeries(platform::TApplication& application, MainWindowServices& mainWindow);
