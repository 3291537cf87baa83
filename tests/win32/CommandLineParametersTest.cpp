// The program splits its command line itself so that starting it loads no shell library; the system's own
// splitter is the reference it must agree with.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandLineParameters.h"

namespace {

std::vector<std::wstring> SystemParameters(const std::wstring& line) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> parameters;
    for (int i = 1; arguments && i < count; ++i) parameters.emplace_back(arguments[i]);
    LocalFree(arguments);
    return parameters;
}

TEST(CommandLineParameters, AgreeWithTheSystemsSplitting) {
    const std::wstring lines[] = {
        L"Vitrolux.exe",
        L"\"C:\\Program Files\\Vitrolux\\Vitrolux.exe\" /acver",
        L"C:\\dir\\Vitrolux.exe   /ACVER\t other  ",
        L"\"C:\\a b\\Vitrolux.exe\"/acver",
        L"\"C:\\dir\\\" /acver",
        L" /acver",
        L"p \"/acver \" \"\" x",
        L"p \"a b\"c d",
        L"p /ac\"\"ver",
        L"p a\\\\b a\\\"b a\\\\\"b c\" a\\\\\\\"b",
        L"p \"C:\\dir\\\\\" next",
        L"p \"a\"\"b\" c",
        L"p trailing\\",
        L"p \"unclosed quote",
        L"p /acver\u00A0 /acver\u0001 /acver\u3000",
    };
    for (const auto& line : lines) {
        EXPECT_EQ(platform::CommandLineParameters(line), SystemParameters(line))
            << std::string(line.begin(), line.end());
    }
}

}  // namespace
