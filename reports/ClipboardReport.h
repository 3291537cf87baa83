#pragma once
#include <cstdint>
#include <string>

namespace reports {

struct ClipboardReportFacts {
    std::wstring programVersion;
    std::uint32_t windowsMajor = 0;
    std::uint32_t windowsMinor = 0;
    std::uint32_t windowsBuild = 0;
    std::uint32_t screenWidth = 0;
    std::uint32_t screenHeight = 0;
    std::uint32_t refreshRateHertz = 0;  // 0 or 1 when the display only knows its hardware default
    bool compositionOn = false;
    std::wstring seriesText;  // the memo's series items, as they stand there
};

// The text a user pastes into a forum post: the facts that tell one machine's figures from another's, then
// the series results. Lines end in CR LF.
std::wstring ClipboardReport(const ClipboardReportFacts& facts);

}  // namespace reports
