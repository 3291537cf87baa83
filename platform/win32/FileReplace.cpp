/*
 * Replaces a file by way of a temporary one: WriteWhole fills and flushes it, then a single move
 * puts it in the target's place. On any failure before that, TemporaryFile's destructor deletes
 * the leftover while the Error travels up.
 */
#include "platform/win32/FileReplace.h"

#include <windows.h>

#include "platform/DecimalText.h"
#include "platform/Error.h"
#include "platform/win32/LastError.h"

namespace platform {
namespace {

[[noreturn]] void ThrowCannotWrite(const std::wstring& path, DWORD error) {
    throw Error(L"Cannot write " + path + L": " + SystemErrorText(error));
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

void ReplaceFileContents(const std::wstring& path, std::string_view bytes) {
    // Beside the target, so the final move stays on one volume and cannot leave half a file behind.
    TemporaryFile temporary(path + L".part" + DecimalDigits(GetCurrentProcessId()));
    WriteWhole(temporary.Path(), bytes, path);
    if (!MoveFileExW(temporary.Path().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowCannotWrite(path, GetLastError());
    }
    // Only after the move succeeded; until then the destructor has to clean up.
    temporary.Keep();
}

}  // namespace platform
