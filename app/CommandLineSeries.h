#pragma once
#include <optional>

namespace composition {
class CompositionService;
}
namespace platform {
class TApplication;
}

// "/series:N [/compare] [/within:P] [/csv:PATH] [/chart:PATH] [/exit]": reads the command line before the main
// window exists. A mistake in it is shown in a box, or, with /exit, ends the program at once: the exit code is then
// returned. Otherwise a series asked for runs once the main window shows, and with /exit the program then ends with
// 0 when every fade ran (or the result was known before) and the files were written, 1 when not.
std::optional<int> PrepareCommandLineSeries(platform::TApplication& application,
                                            composition::CompositionService& composition);
