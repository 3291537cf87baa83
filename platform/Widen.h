#pragma once
#include <string>
#include <string_view>

namespace platform {

// Widens text that is ASCII by nature: names from a stored design, export names, what() of an exception. Each
// byte becomes the character of the same value, so a stray byte above 127 reads as its Latin-1 character
// rather than a sign-extended code.
inline std::wstring Widen(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

}  // namespace platform
