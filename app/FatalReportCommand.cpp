/*
 * Packs a process id, an event value and a text into one command-line parameter of fixed-width
 * hexadecimal fields, and unpacks it again. The writer fills the caller's buffer and allocates
 * nothing, while the reader checks the whole layout before it builds a request. Both sides take
 * their field widths from the same constants, which must also agree with the capacity worked out
 * in the header.
 */
#include "app/FatalReportCommand.h"

#include <algorithm>

namespace {

constexpr std::size_t kProcessIdDigits = 8;
constexpr std::size_t kEventDigits = 16;
constexpr std::size_t kCharacterDigits = 4;

// The value of `digits` hexadecimal digits at `at`, or nothing when one of them is none.
std::optional<std::uint64_t> HexAt(std::wstring_view text, std::size_t at, std::size_t digits) {
    std::uint64_t value = 0;
    for (const wchar_t c : text.substr(at, digits)) {
        const bool decimal = c >= L'0' && c <= L'9';
        // Lower-case digits are refused, since the writer makes upper-case ones.
        if (!decimal && !(c >= L'A' && c <= L'F')) return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(decimal ? c - L'0' : c - L'A' + 10);
    }
    return value;
}

}  // namespace

wchar_t* WriteHexDigits(wchar_t* out, std::uint64_t value, std::size_t digits) {
    static constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
    // Filled from the right, lowest four bits first: 0x2F in 8 digits gives 0000002F.
    for (std::size_t digit = digits; digit-- > 0; value >>= 4) out[digit] = kHexDigits[value & 0xF];
    return out + digits;
}

std::size_t WriteFatalReportParameter(wchar_t* out, std::uint32_t processId, std::uint64_t shownEvent,
                                      std::wstring_view text) {
    wchar_t* at = std::copy(kFatalReportSwitch.begin(), kFatalReportSwitch.end(), out);
    at = WriteHexDigits(at, processId, kProcessIdDigits);
    *at++ = L':';
    at = WriteHexDigits(at, shownEvent, kEventDigits);
    *at++ = L':';
    for (const wchar_t c : text.substr(0, kMostFatalReportCharacters)) at = WriteHexDigits(at, c, kCharacterDigits);
    *at = L'\0';
    return static_cast<std::size_t>(at - out);
}

std::optional<FatalReportRequest> ReadFatalReportRequest(const std::vector<std::wstring>& parameters) {
    // The switch has 23 characters, so the id starts at 23, the event at 32 and the text at 49. A
    // two-character text makes a parameter of 57 characters.
    constexpr std::size_t kProcessIdAt = kFatalReportSwitch.size();
    constexpr std::size_t kEventAt = kProcessIdAt + kProcessIdDigits + 1;
    constexpr std::size_t kTextAt = kEventAt + kEventDigits + 1;
    if (parameters.size() != 1) return std::nullopt;
    const std::wstring_view parameter = parameters[0];
    // The length is tested first, which keeps the subtraction from wrapping and the two colon
    // look-ups inside the parameter.
    if (parameter.size() < kTextAt || (parameter.size() - kTextAt) % kCharacterDigits != 0 ||
        !parameter.starts_with(kFatalReportSwitch) || parameter[kEventAt - 1] != L':' ||
        parameter[kTextAt - 1] != L':') {
        return std::nullopt;
    }
    const auto processId = HexAt(parameter, kProcessIdAt, kProcessIdDigits);
    const auto shownEvent = HexAt(parameter, kEventAt, kEventDigits);
    if (!processId || !shownEvent) return std::nullopt;
    FatalReportRequest request{static_cast<std::uint32_t>(*processId), *shownEvent,
                               std::wstring((parameter.size() - kTextAt) / kCharacterDigits, L'\0')};
    for (std::size_t i = 0; i < request.text.size(); ++i) {
        const auto character = HexAt(parameter, kTextAt + i * kCharacterDigits, kCharacterDigits);
        if (!character) return std::nullopt;
        request.text[i] = static_cast<wchar_t>(*character);
    }
    return request;
}
