#include "platform/win32/FileReplace.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/DecimalText.h"
#include "platform/Error.h"
#include "platform/win32/LastError.h"

namespace platform {
namespace {

// What a temporary adds to its target's name, then the writing process's id. No user names a file so, and no
// other program's temporary ends so: a file of this name beside the target is one of ours.
constexpr std::wstring_view kTemporaryMark = L".vitrolux-unfinished-";

[[noreturn]] void ThrowCannotWrite(const std::wstring& path, DWORD error) {
    throw Error(L"Cannot write " + path + L": " + SystemErrorText(error));
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

bool IsOurTemporaryOf(std::wstring_view name, std::wstring_view targetName) {
    // File names are compared without case, as the file system finds them.
    const std::wstring prefix = std::wstring(targetName) + std::wstring(kTemporaryMark);
    if (name.size() <= prefix.size() || lstrcmpiW(std::wstring(name.substr(0, prefix.size())).c_str(), prefix.c_str()) != 0) {
        return false;
    }
    return std::ranges::all_of(name.substr(prefix.size()), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// A write killed before its end leaves its temporary; the next write beside the same target clears it. One that
// another process is still writing is held open without sharing, so it cannot be deleted and stays.
void ClearTemporariesLeftBeside(const std::wstring& path) {
    const std::wstring folder = FolderOf(path);
    const std::wstring targetName = path.substr(folder.size());
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((path + std::wstring(kTemporaryMark) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // The pattern matches short names too: only the long name tells.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsOurTemporaryOf(found.cFileName, targetName)) {
            DeleteFileW((folder + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

class TemporaryFile {
public:
    explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) DeleteFileW(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::wstring& Path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    std::wstring path_;
    bool kept_ = false;
};

// `target` serves only the error message, which then names the file the caller asked for and not
// the temporary one.
void WriteWhole(const std::wstring& path, std::string_view bytes, const std::wstring& target) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) ThrowCannotWrite(target, GetLastError());
    DWORD written = 0;
    // A short write counts as a failure, and the flush gets the data to disk before the move can
    // replace the old file.
    const bool wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size() && FlushFileBuffers(file);
    // Read before CloseHandle, which may overwrite it.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!wrote) ThrowCannotWrite(target, error);
}

}  // namespace

std::wstring TemporaryPathBeside(const std::wstring& path, unsigned long processId) {
    return path + std::wstring(kTemporaryMark) + DecimalDigits(processId);
}

void ReplaceFileContents(const std::wstring& path, std::string_view bytes) {
    ClearTemporariesLeftBeside(path);
    // Beside the target, so the final move stays on one volume and cannot leave half a file behind.
    TemporaryFile temporary(TemporaryPathBeside(path, GetCurrentProcessId()));
    WriteWhole(temporary.Path(), bytes, path);
    if (!MoveFileExW(temporary.Path().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowCannotWrite(path, GetLastError());
    }
    temporary.Keep();
}

}  // namespace platform
