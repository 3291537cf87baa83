#include "platform/OutsideCall.h"

#include "platform/Widen.h"

namespace platform {

std::wstring OutsideFaultMessage(const wchar_t* libraryName, const char* exportName, std::uint32_t faultCode) {
    static constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
    std::wstring code(8, L'0');
    for (int i = 7; i >= 0; --i, faultCode >>= 4) code[i] = kHexDigits[faultCode & 0xF];
    return Widen(exportName) + L" in " + libraryName + L" failed with the fault " +
           code + L".";
}

#ifndef _WIN32
// Nothing outside the program runs on the host: the tests' stand-ins are the program's own code.
std::optional<std::uint32_t> RunFaultGuarded(void (*call)(void*), void* context) {
    call(context);
    return std::nullopt;
}
#endif

}  // namespace platform
