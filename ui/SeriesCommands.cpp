#include "ui/SeriesCommands.h"

#include "app/Version.h"
#include "composition/ComparisonAvailability.h"
#include "composition/SystemComposition.h"
#include "platform/Error.h"
#include "platform/OsVersion.h"
#include "platform/RegionalSettings.h"
#include "platform/Stopwatch.h"
#include "platform/UtcTimeSource.h"
#include "platform/win32/Application.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/DisplayMode.h"
#include "platform/win32/FileReplace.h"
#include "platform/win32/SaveFileDialog.h"
#include "platform/win32/SeriesDialog.h"
#include "timing/ChartTitle.h"
#include "timing/ClipboardReport.h"
#include "timing/ResultsCsv.h"
#include "timing/SeriesReport.h"
#include "ui/SeriesChart.h"
#include "ui/SeriesOnMainWindow.h"
#include "ui/Unit1.h"

namespace {

constexpr platform::SaveFileKind kCsvFile{L"CSV files (*.csv)\0*.csv\0All files (*.*)\0*.*\0", L"csv"};
constexpr platform::SaveFileKind kPngFile{L"PNG pictures (*.png)\0*.png\0All files (*.*)\0*.*\0", L"png"};

const std::wstring& DecimalSymbol() { return platform::SystemRegionalSettings().Current().decimalSymbol; }

platform::OsVersionInfo WindowsVersion() {
    return platform::SystemOsVersionSource().Query().value_or(platform::OsVersionInfo{});
}

std::string WindowsVersionText(const platform::OsVersionInfo& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.build);
}

}  // namespace

SeriesCommands::SeriesCommands(TfrmMain& form) : form_(form) {}

void SeriesCommands::AskAndRun() {
    const auto choice =
        platform::AskForSeries(form_.Handle(), composition::CanCompareComposition(composition::SystemComposition()));
    // A dialog ended by the program closing is no choice either.
    if (!choice || platform::Application->Terminated()) return;
    Run({choice->fadeCount, choice->compare});
}

bool SeriesCommands::Run(const timing::SeriesPlan& plan) {
    SeriesOnMainWindow window(form_);
    const timing::SeriesResult result =
        timing::RunSeries(window, plan,
                          {platform::SystemStopwatchTimebase(), composition::SystemComposition(),
                           platform::SystemUtcTimeSource(), ++seriesCount_});
    fades_.insert(fades_.end(), result.fades.begin(), result.fades.end());
    std::wstring report = timing::SeriesReport(result.fades, result.fadesAsked, DecimalSymbol());
    if (result.outcome == timing::SeriesOutcome::CompositionUnreachable) report += result.message + L"\r\n";
    reports_ += report + L"\r\n";
    ReportInMemo(report);
    if (chart_) chart_->Redraw();
    return std::ssize(result.fades) == result.fadesAsked;
}

void SeriesCommands::ReportInMemo(const std::wstring& item) {
    form_.mmo1->Add(item);
    form_.mmo1->SetSelLength(0);
    form_.mmo1->Refresh();
}

void SeriesCommands::AskAndSave() {
    if (const auto path = platform::AskSaveFileName(form_.Handle(), kCsvFile, L"Vitrolux results.csv")) Save(*path);
}

void SeriesCommands::Save(const std::wstring& path) const {
    platform::ReplaceFileContents(path, timing::ResultsCsv(fades_, WindowsVersionText(WindowsVersion())));
}

void SeriesCommands::Copy() {
    const platform::OsVersionInfo version = WindowsVersion();
    const platform::DisplayMode display = platform::CurrentDisplayMode();
    const std::string programVersion = VITROLUX_FILE_VERSION_TEXT;
    const timing::ClipboardReportFacts facts{std::wstring(programVersion.begin(), programVersion.end()),
                                             version.major,
                                             version.minor,
                                             version.build,
                                             display.width,
                                             display.height,
                                             display.refreshRateHertz,
                                             composition::SystemComposition().DesktopCompositionOn(),
                                             reports_};
    platform::CopyTextToClipboard(form_.Handle(), timing::ClipboardReport(facts));
}

std::span<const timing::FadeRecord> SeriesCommands::LatestSeries() const {
    auto first = fades_.end();
    while (first != fades_.begin() && std::prev(first)->series == seriesCount_) --first;
    return {first, fades_.end()};
}

std::wstring SeriesCommands::ChartTitle() const {
    const std::string version = WindowsVersionText(WindowsVersion());
    return timing::ChartTitle(LatestSeries(), std::wstring(version.begin(), version.end()));
}

void SeriesCommands::ShowChart() {
    if (!chart_) {
        chart_ = std::make_unique<platform::ChartWindow>(
            form_.Handle(),
            platform::ChartWindow::Events{
                [this](HDC dc, SIZE size, double dpiScale) {
                    DrawSeriesChart(dc, size, dpiScale, LatestSeries(), ChartTitle(), DecimalSymbol());
                },
                [this] { AskAndSaveChart(); }});
    }
    chart_->Show();
}

void SeriesCommands::AskAndSaveChart() {
    HWND owner = chart_ && chart_->Handle() ? chart_->Handle() : form_.Handle();
    if (const auto path = platform::AskSaveFileName(owner, kPngFile, L"Vitrolux chart.png")) SaveChart(*path);
}

void SeriesCommands::SaveChart(const std::wstring& path) const {
    platform::ReplaceFileContents(path, SeriesChartPng(LatestSeries(), ChartTitle(), DecimalSymbol()));
}
