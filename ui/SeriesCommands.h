#pragma once
#include <string>
#include <vector>

#include "timing/FadeRecord.h"
#include "timing/SeriesRun.h"

class TfrmMain;

// The commands of the main window's system menu that work on series, and every fade kept since start-up.
class SeriesCommands {
public:
    explicit SeriesCommands(TfrmMain& form);

    bool HasSeries() const { return !fades_.empty(); }

    // "Run Test Series...": asks for the series, then runs it.
    void AskAndRun();
    // Runs a series at once and reports it in the memo; true when every fade asked for ran.
    bool Run(const timing::SeriesPlan& plan);
    // "Save Results As...": asks for a file, then writes it.
    void AskAndSave();
    // Writes every fade kept as CSV, replacing the file whole; raises Error naming the path when it cannot.
    void Save(const std::wstring& path) const;
    // "Copy Results": the machine's facts and the series reports, as plain text on the clipboard.
    void Copy();

private:
    void ReportInMemo(const std::wstring& item);

    TfrmMain& form_;
    std::vector<timing::FadeRecord> fades_;
    std::wstring reports_;
    int seriesCount_ = 0;
};
