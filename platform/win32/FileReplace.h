#pragma once
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` to a temporary file beside `path`, then puts it in the place of `path` in one step, so a file
// already there is either replaced whole or left as it was. A failure raises Error naming the path and the
// system's reason. A temporary that a write killed before its end left beside `path` is cleared first.
void ReplaceFileContents(const std::wstring& path, std::string_view bytes);

// The temporary that a write to `path` by that process uses.
std::wstring TemporaryPathBeside(const std::wstring& path, unsigned long processId);

}  // namespace platform
