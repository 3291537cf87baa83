#include "app/FatalReportCommand.h"

#include <algorithm>

namespace {

constexpr std::size_t kProcessIdDigits = 8;
constexpr std::size_t kEventDigits = 16;
constexpr std::size_t kCharacterDigits = 4;

wchar_t* WriteHex(wchar_t* out, std::uint64_t value, std::size_t digits) {
    static constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
    for (std::size_t digit = digits; digit-- > 0; value >>= 4) out[digit] = kHexDigits[value & 0xF];
    return out + digits;
}

std::optional<std::uint64_t> ReadHex(std::wstring_view& text, std::size_t digits) {
    if (text.size() < digits) return std::nullopt;
    std::uint64_t value = 0;
    for (const wchar_t c : text.substr(0, digits)) {
        int digit = 0;
        if (c >= L'0' && c <= L'9') {
            digit = c - L'0';
        } else if (c >= L'A' && c <= L'F') {
            digit = c - L'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    text.remove_prefix(digits);
    return value;
}

bool ReadColon(std::wstring_view& text) {
    if (!text.starts_with(L':')) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::size_t WriteFatalReportParameter(wchar_t* out, std::uint32_t processId, std::uint64_t shownEvent,
                                      std::wstring_view text) {
    wchar_t* at = std::copy(kFatalReportSwitch.begin(), kFatalReportSwitch.end(), out);
    at = WriteHex(at, processId, kProcessIdDigits);
    *at++ = L':';
    at = WriteHex(at, shownEvent, kEventDigits);
    *at++ = L':';
    for (const wchar_t c : text.substr(0, kMostFatalReportCharacters)) at = WriteHex(at, c, kCharacterDigits);
    *at = L'\0';
    return static_cast<std::size_t>(at - out);
}

std::optional<FatalReportRequest> ReadFatalReportRequest(const std::vector<std::wstring>& parameters) {
    if (parameters.size() != 1 || !parameters[0].starts_with(kFatalReportSwitch)) return std::nullopt;
    std::wstring_view rest = parameters[0];
    rest.remove_prefix(kFatalReportSwitch.size());
    FatalReportRequest request;
    const auto processId = ReadHex(rest, kProcessIdDigits);
    if (!processId || !ReadColon(rest)) return std::nullopt;
    const auto shownEvent = ReadHex(rest, kEventDigits);
    if (!shownEvent || !ReadColon(rest) || rest.size() % kCharacterDigits != 0) return std::nullopt;
    request.processId = static_cast<std::uint32_t>(*processId);
    request.shownEvent = *shownEvent;
    while (!rest.empty()) {
        const auto character = ReadHex(rest, kCharacterDigits);
        if (!character) return std::nullopt;
        request.text += static_cast<wchar_t>(*character);
    }
    return request;
}
