/*
 * Turns the process's command line into an exit code, a message box or a series stored in
 * mainWindow.seriesAtStart. The parsed result is a variant, and a /compare that cannot run here
 * replaces the options in it with an error, so both kinds of mistake take the same path below.
 * That check uses mainWindow.composition, which has to be ready before the call. A returned number
 * means the program should end; nullopt lets the start go on, even after a box was shown.
 */
#include "app/CommandLineSeries.h"

#include <windows.h>

#include <variant>

#include "app/SeriesArguments.h"
#include "composition/ComparisonAvailability.h"
#include "platform/CommandLineParameters.h"
#include "platform/win32/Application.h"
#include "ui/MainWindowServices.h"

namespace {

constexpr int kBadArgumentsExitCode = 2;

}  // namespace

std::optional<int> PrepareCommandLineSeries(platform::TApplication& application, MainWindowServices& mainWindow) {
    SeriesArguments command = ParseSeriesArguments(platform::CommandLineParameters(GetCommandLineW()));
    if (const auto* options = std::get_if<SeriesOptions>(&command)) {
        try {
            if (options->compare && !composition::CanCompareComposition(mainWindow.composition)) {
                command = CompareUnavailableError(*options);
            }
        } catch (...) {
            // Unattended, nobody would close the crash reporter's box.
            if (options->exitWhenDone) return kIncompleteSeriesExitCode;
            throw;
        }
    }
    if (const auto* error = std::get_if<SeriesArgumentsError>(&command)) {
        if (error->exitWhenDone) return kBadArgumentsExitCode;
        application.ShowMessageBox(error->message, MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    // The variant is asked again because assigning the error above destroys the options the
    // earlier pointer led to. A missing /buffer or /rate takes the default setting's value.
    if (const auto* options = std::get_if<SeriesOptions>(&command)) {
        // Each is in range on its own, so the two make a buffer.
        const timing::AudioBufferSetting buffer = *timing::AudioBufferSetting::Make(
            options->bufferSamples.value_or(timing::AudioBufferSetting{}.Samples()),
            options->sampleRateHertz.value_or(timing::AudioBufferSetting{}.SampleRateHertz()));
        mainWindow.seriesAtStart = UnattendedSeries{{options->fadeCount, options->compare, options->withinPercent,
                                                     options->seed, options->blockLength, buffer,
                                                     options->probeAudio},
                                                    options->csvPath,
                                                    options->chartPath,
                                                    options->exitWhenDone};
    }
    return std::nullopt;
}
