#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/Error.h"

namespace platform {

// Runs `call`; nullopt when it returns. A hardware fault that code outside the program raises while it runs (an
// access violation inside a system library's export, say) and that no handler inside the call takes abandons the
// call and comes back as its fault code. A fault the library handles itself stays its own; faults in the
// program's own code and C++ exceptions are left alone.
std::optional<std::uint32_t> RunFaultGuarded(void (*call)(void*), void* context);

std::wstring OutsideFaultMessage(const wchar_t* libraryName, const char* exportName, std::uint32_t faultCode);

// Calls a system library's export. A fault inside it raises Error naming the export and the fault code, so it
// takes the path of any failed call instead of ending the program.
template <class Call>
auto CallExport(const wchar_t* libraryName, const char* exportName, Call&& call) {
    std::invoke_result_t<Call&> result{};
    auto run = [&] { result = call(); };
    const auto fault = RunFaultGuarded([](void* context) { (*static_cast<decltype(run)*>(context))(); }, &run);
    if (fault) throw Error(OutsideFaultMessage(libraryName, exportName, *fault));
    return result;
}

}  // namespace platform
