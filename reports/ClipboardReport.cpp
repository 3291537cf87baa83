/*
 * Joins the machine's facts and the ready-made series text into one string, with a blank line
 * between them.
 */
#include "reports/ClipboardReport.h"

#include "platform/DecimalText.h"

namespace reports {
namespace {

std::wstring Number(std::uint32_t value) { return platform::DecimalDigits(value); }

// 60 gives "60 Hz", while 0 and 1 both give the wording without a figure.
std::wstring RefreshRateText(std::uint32_t hertz) {
    return hertz > 1 ? Number(hertz) + L" Hz" : L"default refresh rate";
}

}  // namespace

// The series text goes in last and unchanged, so a closing line break is there only if it brings
// one.
std::wstring ClipboardReport(const ClipboardReportFacts& facts) {
    return L"Vitrolux " + facts.programVersion + L"\r\n" +
           L"Windows " + Number(facts.windowsMajor) + L"." + Number(facts.windowsMinor) + L" build " +
           Number(facts.windowsBuild) + L"\r\n" +
           L"Screen " + Number(facts.screenWidth) + L" x " + Number(facts.screenHeight) + L", " +
           RefreshRateText(facts.refreshRateHertz) + L"\r\n" +
           (facts.compositionOn ? L"Aero Glass is ENABLED\r\n" : L"Aero Glass is NOT enabled\r\n") + L"\r\n" +
           facts.seriesText;
}

}  // namespace reports
