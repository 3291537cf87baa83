#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A report that ends the process is shown by a second run of the program, started with one private parameter:
//   /vitrolux-fatal-report:PPPPPPPP:EEEEEEEEEEEEEEEE:TTTT...
// P is the stopping process's id and E the value, in that process, of the event the report sets once its box is about
// to show; T is the report's text, four hexadecimal digits a character, so that the parameter is one whatever the
// text holds and is written at a fault without quoting or allocating.
inline constexpr std::wstring_view kFatalReportSwitch = L"/vitrolux-fatal-report:";
inline constexpr std::size_t kMostFatalReportCharacters = 2000;
// Room for the parameter with the longest text, and its terminating NUL.
inline constexpr std::size_t kFatalReportParameterCapacity =
    kFatalReportSwitch.size() + 8 + 1 + 16 + 1 + 4 * kMostFatalReportCharacters + 1;

struct FatalReportRequest {
    std::uint32_t processId = 0;
    std::uint64_t shownEvent = 0;
    std::wstring text;
};

// Writes the parameter and a NUL into `out`, which has room for kFatalReportParameterCapacity characters; a text
// beyond kMostFatalReportCharacters is cut. Returns the characters written before the NUL.
std::size_t WriteFatalReportParameter(wchar_t* out, std::uint32_t processId, std::uint64_t shownEvent,
                                      std::wstring_view text);

// Writes `value` as `digits` upper-case hexadecimal digits and returns the end of them.
wchar_t* WriteHexDigits(wchar_t* out, std::uint64_t value, std::size_t digits);

// The request when the parameters (the program's path not among them) are exactly the one written above; otherwise
// nothing, and the program starts as it would with any other parameter it does not know.
std::optional<FatalReportRequest> ReadFatalReportRequest(const std::vector<std::wstring>& parameters);
