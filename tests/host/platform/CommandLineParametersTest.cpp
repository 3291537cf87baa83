#include "platform/CommandLineParameters.h"

#include <gtest/gtest.h>

namespace {

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

TEST(CommandLineParameters, SplitLikeTheSystemAndLeaveOutTheProgramPath) {
    const struct {
        std::wstring line;
        std::vector<std::wstring> parameters;
    } cases[] = {
        {L"", {}},
        {L"Vitrolux.exe", {}},
        {L"\"C:\\Program Files\\Vitrolux\\Vitrolux.exe\"", {}},
        {L"\"C:\\Program Files\\Vitrolux\\Vitrolux.exe\" /acver", {L"/acver"}},
        {L"C:\\dir\\Vitrolux.exe   /ACVER\t other  ", {L"/ACVER", L"other"}},
        // A quoted path ends at its closing quote even without a blank after it.
        {L"\"C:\\a b\\Vitrolux.exe\"/acver", {L"/acver"}},
        // Backslashes in the path are kept as they stand, even before its closing quote.
        {L"\"C:\\dir\\\" /acver", {L"/acver"}},
        // A line that starts with a blank has an empty program path.
        {L" /acver", {L"/acver"}},
        {L"p \"/acver \"", {L"/acver "}},
        {L"p \"\"", {L""}},
        {L"p \"a b\"c d", {L"a bc", L"d"}},
        {L"p /ac\"\"ver", {L"/acver"}},
        {L"p a\\\\b", {L"a\\\\b"}},
        {L"p a\\\"b", {L"a\"b"}},
        {L"p a\\\\\"b c\"", {L"a\\b c"}},
        {L"p a\\\\\\\"b", {L"a\\\"b"}},
        {L"p \"C:\\dir\\\\\" next", {L"C:\\dir\\", L"next"}},
        {L"p \"a\"\"b\" c", {L"a\"b c"}},
        {L"p trailing\\", {L"trailing\\"}},
        {L"p \"unclosed quote", {L"unclosed quote"}},
        // Only space and tab separate: other blanks and control characters stay in the parameter.
        {L"p /acver\u00A0 /acver\u0001 /acver\n", {L"/acver\u00A0", L"/acver\u0001", L"/acver\n"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::CommandLineParameters(c.line), c.parameters) << Narrow(c.line);
    }
}

TEST(CommandLineParameters, KeepALongParameterWhole) {
    const std::wstring longParameter(32000, L'x');
    EXPECT_EQ(platform::CommandLineParameters(L"p " + longParameter + L" y"),
              (std::vector<std::wstring>{longParameter, L"y"}));
}

}  // namespace
