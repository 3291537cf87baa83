#include "platform/CommandLineParameters.h"

namespace platform {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program's path: up to the next quote when it starts with one, otherwise up to the first blank.
// Backslashes in it are path separators, never escapes.
size_t EndOfProgramPath(std::wstring_view line) {
    if (!line.empty() && line.front() == L'"') {
        const size_t closing = line.find(L'"', 1);
        return closing == std::wstring_view::npos ? line.size() : closing + 1;
    }
    size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    return end;
}

}  // namespace

std::vector<std::wstring> CommandLineParameters(std::wstring_view commandLine) {
    std::vector<std::wstring> parameters;
    size_t at = EndOfProgramPath(commandLine);
    while (true) {
        while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
        if (at == commandLine.size()) break;

        std::wstring parameter;
        bool quoted = false;
        while (at < commandLine.size() && (quoted || !IsBlank(commandLine[at]))) {
            size_t backslashes = 0;
            while (at < commandLine.size() && commandLine[at] == L'\\') {
                ++backslashes;
                ++at;
            }
            if (at < commandLine.size() && commandLine[at] == L'"') {
                // Backslashes escape each other in pairs; an odd one left over makes the quote a literal one.
                parameter.append(backslashes / 2, L'\\');
                if (backslashes % 2) {
                    parameter += L'"';
                } else if (quoted && at + 1 < commandLine.size() && commandLine[at + 1] == L'"') {
                    // A doubled quote inside quotes stands for one quote and closes the quoted part.
                    parameter += L'"';
                    quoted = false;
                    ++at;
                } else {
                    quoted = !quoted;
                }
                ++at;
            } else {
                parameter.append(backslashes, L'\\');
                if (at < commandLine.size() && (quoted || !IsBlank(commandLine[at]))) parameter += commandLine[at++];
            }
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

}  // namespace platform
