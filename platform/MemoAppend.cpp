/*
 * Builds only the piece to insert, from a flag the caller can get from IsEmptyOrEndsWithLineBreak.
 */
#include "platform/MemoAppend.h"

namespace platform {

namespace {
constexpr std::wstring_view kLineBreak = L"\r\n";
}

bool IsEmptyOrEndsWithLineBreak(std::wstring_view text) {
    // A lone LF at the end does not count as a line break.
    return text.empty() || text.ends_with(kLineBreak);
}

std::wstring TextToAppend(bool textIsEmptyOrEndsWithLineBreak, std::wstring_view item) {
    std::wstring inserted;
    inserted.reserve(item.size() + kLineBreak.size());
    if (textIsEmptyOrEndsWithLineBreak) {
        inserted.append(item).append(kLineBreak);
    } else {
        inserted.append(kLineBreak).append(item);
    }
    return inserted;
}

}  // namespace platform
