#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The parameters of a command line as the system's own argument splitting gives them, without the program's
// path in front. Done here rather than through the shell library so that starting the program loads none of it.
std::vector<std::wstring> CommandLineParameters(std::wstring_view commandLine);

}  // namespace platform
