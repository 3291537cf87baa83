/*
 * Carries out the series commands of the main window: running a series, then saving, copying or
 * charting what it left behind. A run goes from a plan through timing::RunSeries to a list of
 * fades, which history_ keeps first; the report and the analysis are made from them afterwards,
 * and saving, copying and drawing read history_ alone. running_ guards the whole: it is set for
 * the length of a run, and the commands reached from the menu or the chart window return at once
 * while it is set. The save methods that take a path do not test it, so an unattended start can
 * call them directly after Run.
 */
#include "ui/SeriesCommands.h"

#include "composition/ComparisonAvailability.h"
#include "platform/DecimalText.h"
#include "platform/Error.h"
#include "platform/OsVersion.h"
#include "platform/Widen.h"
#include "platform/win32/Application.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/DisplayMode.h"
#include "platform/win32/FileReplace.h"
#include "platform/win32/SaveFileDialog.h"
#include "reports/BufferPeriod.h"
#include "reports/ChartTitle.h"
#include "reports/ClipboardReport.h"
#include "reports/ResultsCsv.h"
#include "reports/SeriesReport.h"
#include "ui/MainWindowServices.h"
#include "ui/SeriesChart.h"
#include "ui/SeriesDialog.h"
#include "ui/SeriesOnMainWindow.h"
#include "ui/Unit1.h"

namespace {

// The filter is pairs of label and pattern, each ended by a null. The literal's own terminator
// adds the second null that closes the list for the Windows file dialog.
constexpr platform::SaveFileKind kCsvFile{L"CSV files (*.csv)\0*.csv\0All files (*.*)\0*.*\0", L"csv"};
constexpr platform::SaveFileKind kPngFile{L"PNG pictures (*.png)\0*.png\0All files (*.*)\0*.*\0", L"png"};

}  // namespace

SeriesCommands::SeriesCommands(TfrmMain& form, MainWindowServices& services) : form_(form), services_(services) {}

const std::wstring& SeriesCommands::DecimalSymbol() const {
    return services_.formatSettings.decimalSymbol;
}

// A failed query falls back to a default OsVersionInfo, so the callers get a text either way.
// Major 10, minor 0 and build 19045 give "10.0.19045".
std::string SeriesCommands::WindowsVersionText() const {
    const platform::OsVersionInfo version = services_.versions.Query().value_or(platform::OsVersionInfo{});
    return platform::NarrowDecimalDigits(version.major) + "." + platform::NarrowDecimalDigits(version.minor) + "." +
           platform::NarrowDecimalDigits(version.build);
}

void SeriesCommands::AskAndRun() {
    if (running_) return;
    const auto choice = AskForSeries(form_.Handle(), composition::CanCompareComposition(services_.composition));
    // A dialog ended by the program closing is no choice either.
    if (!choice || form_.Application().Terminated()) return;
    // With the stop box ticked the plan carries 2.0, from kStopWhenKnownPercent; unticked it
    // carries no value, and the series then has no closeness to reach.
    Run({choice->fadeCount, choice->compare,
         choice->stopWhenKnown ? std::optional<double>(kStopWhenKnownPercent) : std::nullopt, std::nullopt,
         std::nullopt, choice->buffer, choice->probeAudio});
}

bool SeriesCommands::Run(const timing::SeriesPlan& plan) {
    // Messages are read between fades; none of them may start a second series inside this one.
    if (running_) return false;
    running_ = true;
    // Cleared for each run: Windows may ask to end the session and then not end it, and a flag
    // left set would stop the next series at its first check.
    sessionEnding_ = false;
    if (chart_) chart_->EnableCommands(false);
    // A destructor does the clean-up so that an exception out of the run also clears running_;
    // otherwise every later command would be refused. Being declared before the window and the
    // probe, it runs after both are destroyed.
    struct Done {
        SeriesCommands& commands;
        ~Done() {
            commands.running_ = false;
            if (commands.chart_) commands.chart_->EnableCommands(true);
        }
    } done{*this};
    // The window holds a reference to sessionEnding_, not a copy, so SessionEnding(), called while
    // messages are read between fades, is seen by the series already under way.
    SeriesOnMainWindow window(form_, sessionEnding_);
    // Owned here for the length of the run; RunSeries gets the bare pointer, which is null when
    // the plan asks for no audio measurement.
    const std::unique_ptr<timing::AudioProbe> audioProbe = plan.probeAudio ? services_.makeAudioProbe() : nullptr;
    const timing::SeriesResult result =
        timing::RunSeries(window, plan,
                          {services_.runTest.stopwatchTimebase, services_.composition, services_.utcTime,
                           history_.NumberNextSeries(), audioProbe.get()});
    history_.KeepFades(result.fades);
    const bool known = result.outcome == timing::SeriesOutcome::ResultKnown;
    const std::wstring report = ReportOf(result, plan);
    history_.KeepReport(report);
    ReportInMemo(report);
    // Redrawn only now because the paint callback reads the latest analysis, which ReportOf has
    // just stored.
    if (chart_) chart_->Redraw();
    return known || result.outcome == timing::SeriesOutcome::Completed;
}

// The fades are kept already: a report that cannot be made says why instead, and loses none of them.
std::wstring SeriesCommands::ReportOf(const timing::SeriesResult& result, const timing::SeriesPlan& plan) {
    // RunSeries always runs one warm-up fade first.
    reports::SeriesReportPlan reportPlan{
        .plannedFades = result.fadesAsked,
        .compare = plan.compare,
        .warmUp = true,
        .withinPercent = plan.withinPercent,
        .stoppedWhenKnown = result.outcome == timing::SeriesOutcome::ResultKnown,
        .error = result.outcome == timing::SeriesOutcome::Failed ? std::optional<std::wstring>(result.message)
                                                                 : std::nullopt,
        .sessionEnding = result.outcome == timing::SeriesOutcome::SessionEnding,
        .buffer = plan.buffer,
        .idleAudio = result.idleAudio,
        .spoiltFades = result.spoiltFades};
    if (plan.withinPercent) {
        reportPlan.judgedRelativeHalfWidth =
            result.lastStopDecision ? std::optional(std::optional(result.lastStopDecision->relativeHalfWidth))
                                    : std::nullopt;
    }
    // This outcome is told as an end note, since the error field is filled for Failed alone. A
    // series can carry both notes, this one first.
    if (result.outcome == timing::SeriesOutcome::CompositionUnreachable) reportPlan.endNotes.push_back(result.message);
    if (result.compositionNotPutBack) reportPlan.endNotes.push_back(*result.compositionNotPutBack);
    // The analysis is kept only after its report is made, as the move empties the local one. If
    // either step throws, KeepAnalysis is not reached and the text below takes the report's place.
    try {
        timing::SeriesAnalysis analysis = timing::AnalyseSeries(result.fades, plan.buffer);
        std::wstring report = reports::SeriesReport(analysis, reportPlan, DecimalSymbol());
        history_.KeepAnalysis(std::move(analysis));
        return report;
    } catch (...) {
        return L"Series of " + platform::DecimalDigits(result.fades.size()) +
               L" fades kept, but its report could not be made: " +
               platform::ErrorText(std::current_exception()) + L"\r\n";
    }
}

// Only sets the flag; the series ends when it next checks it. With no series under way there is
// nothing to stop.
void SeriesCommands::SessionEnding() {
    if (running_) sessionEnding_ = true;
}

// Setting an empty selection brings the caret into view, as ScrollMemoToCaret does for Run Test,
// and Refresh repaints the memo without waiting for the message loop.
void SeriesCommands::ReportInMemo(const std::wstring& item) {
    form_.mmo1->Add(item);
    form_.mmo1->SetSelLength(0);
    form_.mmo1->Refresh();
}

void SeriesCommands::AskAndSave() {
    if (running_) return;
    if (const auto path = platform::AskSaveFileName(form_.Handle(), kCsvFile, L"Vitrolux results.csv")) Save(*path);
}

void SeriesCommands::Save(const std::wstring& path) const {
    platform::ReplaceFileContents(path, reports::ResultsCsv(history_.Fades(), WindowsVersionText()));
}

// The display mode and the composition state are read at the moment of copying, so they can differ
// from those the series ran under.
void SeriesCommands::Copy() {
    if (running_) return;
    const platform::OsVersionInfo version = services_.versions.Query().value_or(platform::OsVersionInfo{});
    const platform::DisplayMode display = platform::CurrentDisplayMode();
    const reports::ClipboardReportFacts facts{services_.programVersion,
                                              version.major,
                                              version.minor,
                                              version.build,
                                              display.width,
                                              display.height,
                                              display.refreshRateHertz,
                                              services_.composition.DesktopCompositionOn(),
                                              history_.Reports()};
    platform::CopyTextToClipboard(form_.Handle(), reports::ClipboardReport(facts));
}

std::wstring SeriesCommands::ChartTitle() const {
    const std::string version = WindowsVersionText();
    return reports::ChartTitle(history_.LatestAnalysis(), platform::Widen(version), DecimalSymbol());
}

// The window is made once and then shown again. Its callback reads history_ at each paint, so it
// needs no new data after a later series. It captures this, which holds because chart_ is the last
// member and so is destroyed before history_.
void SeriesCommands::ShowChart() {
    if (running_) return;
    if (!chart_) {
        chart_ = std::make_unique<ChartWindow>(
            form_.Handle(),
            ChartWindow::Events{
                [this](platform::DibCanvas& canvas, double dpiScale) {
                    DrawSeriesChart(canvas, dpiScale, history_.LatestAnalysis(), ChartTitle(),
                                    DecimalSymbol());
                },
                [this] { AskAndSaveChart(); }});
    }
    chart_->Show();
}

// The dialog belongs to the chart window when that has a handle, otherwise to the main window.
void SeriesCommands::AskAndSaveChart() {
    if (running_) return;
    HWND owner = chart_ && chart_->Handle() ? chart_->Handle() : form_.Handle();
    if (const auto path = platform::AskSaveFileName(owner, kPngFile, L"Vitrolux chart.png")) SaveChart(*path);
}

// The PNG is drawn afresh and complete in memory before the file is touched, so a drawing that
// fails leaves an existing file as it was.
void SeriesCommands::SaveChart(const std::wstring& path) const {
    platform::ReplaceFileContents(path, SeriesChartPng(history_.LatestAnalysis(), ChartTitle(), DecimalSymbol()));
}
