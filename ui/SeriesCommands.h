#pragma once
#include <memory>
#include <string>

#include "timing/SeriesHistory.h"
#include "timing/SeriesRun.h"
#include "ui/ChartWindow.h"

class TfrmMain;
struct MainWindowServices;

// The commands of the main window's system menu that work on series, and every series since start-up.
class SeriesCommands {
public:
    SeriesCommands(TfrmMain& form, MainWindowServices& services);

    bool HasSeries() const { return history_.HasFades(); }
    // While a series runs no command of the program starts anything: every command here is refused.
    bool Running() const { return running_; }
    // Windows asks to end the session: a series under way stops at the end of its fade, reading no more messages,
    // so that it ends and its files are written before Windows ends the process.
    void SessionEnding();

    // "Run Test Series...": asks for the series, then runs it.
    void AskAndRun();
    // Runs a series at once and reports it in the memo; true when every fade asked for ran, or the result was
    // known before.
    bool Run(const timing::SeriesPlan& plan);
    // "Save Results As...": asks for a file, then writes it.
    void AskAndSave();
    // Writes every fade kept as CSV, replacing the file whole; raises Error naming the path when it cannot.
    void Save(const std::wstring& path) const;
    // "Copy Results": the machine's facts and the series reports, as plain text on the clipboard.
    void Copy();
    // "Show Chart...": the chart window of the latest series.
    void ShowChart();
    // The latest series' chart as a PNG file, replaced whole; raises Error naming the path when it cannot.
    void SaveChart(const std::wstring& path) const;

private:
    std::wstring ReportOf(const timing::SeriesResult& result, const timing::SeriesPlan& plan);
    void ReportInMemo(const std::wstring& item);
    std::wstring ChartTitle() const;
    void AskAndSaveChart();

    std::string WindowsVersionText() const;
    const std::wstring& DecimalSymbol() const;

    TfrmMain& form_;
    MainWindowServices& services_;
    timing::SeriesHistory history_;
    bool running_ = false;
    bool sessionEnding_ = false;  // of the series under way
    // Made when first shown, so that a run without a chart creates nothing of it.
    std::unique_ptr<ChartWindow> chart_;
};
