#pragma once
#include <string_view>

namespace timing {

// How many fades a series may ask for (per state when comparing), wherever it is asked: the command line and
// the series dialog turn down the same counts and name the range in the same words.
inline constexpr int kFewestSeriesFades = 2;
inline constexpr int kMostSeriesFades = 1000;
inline constexpr std::wstring_view kSeriesFadeCountRange = L"2 to 1000";  // a test holds it to the numbers

constexpr bool IsSeriesFadeCount(int count) { return count >= kFewestSeriesFades && count <= kMostSeriesFades; }

}  // namespace timing
