#include "platform/Error.h"

#include "platform/DecimalText.h"
#include "platform/Widen.h"

namespace platform {

namespace {

std::wstring SystemCallMessage(std::wstring_view call, std::uint32_t code, std::wstring_view systemText) {
    // The system's texts end in a line break.
    while (!systemText.empty() && (systemText.back() == L'\n' || systemText.back() == L'\r' || systemText.back() == L' ')) {
        systemText.remove_suffix(1);
    }
    std::wstring message = std::wstring(call) + L" failed with error " + DecimalDigits(code);
    // Without a system text the sentence needs its own full stop.
    if (systemText.empty()) return message + L".";
    return message + L": " + std::wstring(systemText);
}

}  // namespace

Error::Error(std::wstring message) : message_(std::move(message)) {
    narrow_.reserve(message_.size());
    // Characters outside ASCII become question marks here; Message() keeps the exact text.
    for (wchar_t c : message_) narrow_.push_back(c < 0x80 ? static_cast<char>(c) : '?');
}

SystemCallError::SystemCallError(std::wstring_view call, std::uint32_t code, std::wstring_view systemText)
    : Error(SystemCallMessage(call, code, systemText)), code_(code) {}

std::wstring ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Error& known) {
        return known.Message();
    } catch (const std::exception& other) {
        return Widen(other.what());
    } catch (...) {
        return L"an error of unknown kind";
    }
}

}  // namespace platform
