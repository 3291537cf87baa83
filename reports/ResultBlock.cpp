/*
 * Joins the date, composition state and duration, both texts already formatted by the caller, into
 * the block for one test run; the last line is left without its line break.
 */
#include "reports/ResultBlock.h"

namespace reports {

std::wstring ResultBlock(std::wstring_view dateTimeText, bool glassCompositionOn, std::wstring_view secondsText) {
    std::wstring block = L"AlphaBlend test (";
    block += dateTimeText;
    block += L"):\r\n";
    block += glassCompositionOn ? L"* Aero Glass is ENABLED\r\n" : L"* Aero Glass is NOT enabled!\r\n";
    block += L"* AlphaBlend transition from 255 to 0 took ";
    block += secondsText;
    block += L" seconds!";
    return block;
}

}  // namespace reports
