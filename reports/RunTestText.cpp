/*
 * Formats the end time and the duration with the same regional settings, then hands both texts to
 * ResultBlock, which sets the wording and line breaks.
 */
#include "reports/RunTestText.h"

#include "platform/DateTimeText.h"
#include "reports/ResultBlock.h"
#include "reports/SecondsText.h"

namespace reports {

std::wstring RunTestText(std::int32_t milliseconds, bool glassCompositionOn, const platform::LocalDateTime& now,
                         const platform::FormatSettings& settings) {
    return ResultBlock(platform::DateTimeText(now, settings), glassCompositionOn,
                       SecondsText(milliseconds, settings.decimalSymbol));
}

}  // namespace reports
