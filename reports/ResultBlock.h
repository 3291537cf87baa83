#pragma once
#include <string>
#include <string_view>

namespace reports {

// The three lines a test run reports, without the line break that ends the memo item.
std::wstring ResultBlock(std::wstring_view dateTimeText, bool glassCompositionOn, std::wstring_view secondsText);

}  // namespace reports
