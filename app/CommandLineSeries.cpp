#include "app/CommandLineSeries.h"

#include <windows.h>

#include <variant>

#include "app/SeriesCommandLine.h"
#include "composition/ComparisonAvailability.h"
#include "platform/CommandLineParameters.h"
#include "platform/Error.h"
#include "platform/win32/Application.h"
#include "ui/Unit1.h"

namespace {

constexpr int kBadArgumentsExitCode = 2;
constexpr int kIncompleteExitCode = 1;

void RunAndSave(const SeriesOptions& options, platform::TApplication& application) {
    bool complete = false;
    try {
        complete = frmMain->RunSeries({options.fadeCount, options.compare, options.withinPercent});
        if (options.csvPath) frmMain->SaveResults(*options.csvPath);
        if (options.chartPath) frmMain->SaveChart(*options.chartPath);
    } catch (const platform::Error&) {
        // Unattended, nobody would close the error box: the exit code tells instead.
        if (!options.exitWhenDone) throw;
        complete = false;
    }
    if (options.exitWhenDone) application.Terminate(complete ? 0 : kIncompleteExitCode);
}

}  // namespace

std::optional<int> PrepareCommandLineSeries(platform::TApplication& application,
                                            composition::CompositionService& composition) {
    SeriesCommandLine command = ParseSeriesCommandLine(platform::CommandLineParameters(GetCommandLineW()));
    if (const auto* options = std::get_if<SeriesOptions>(&command)) {
        if (options->compare && !composition::CanCompareComposition(composition)) {
            command = CompareUnavailableError(*options);
        }
    }
    if (const auto* error = std::get_if<SeriesCommandLineError>(&command)) {
        if (error->exitWhenDone) return kBadArgumentsExitCode;
        application.ShowMessageBox(error->message, MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    if (const auto* options = std::get_if<SeriesOptions>(&command)) {
        application.OnShown = [options = *options, &application] { RunAndSave(options, application); };
    }
    return std::nullopt;
}
