#pragma once
#include <string>
#include <string_view>

namespace platform {

// The memo's append rule: an item always starts on a line of its own. When the text is empty or ends in
// CR LF the item is followed by CR LF; otherwise (the user typed on the last line) CR LF goes before it.
std::wstring TextToAppend(bool textIsEmptyOrEndsWithLineBreak, std::wstring_view item);

bool IsEmptyOrEndsWithLineBreak(std::wstring_view text);

}  // namespace platform
