// Replacing a file's contents on the real file system: whole or not at all.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/win32/FileReplace.h"

namespace layer_test {
namespace {

// Gives each test a folder of its own under the temporary directory, with the process ID in its
// name so that test programs running side by side do not meet. The target file is not created
// here.
class FileReplace : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t directory[MAX_PATH] = {};
        // The path comes back with a backslash at its end, so the folder name is appended without
        // one.
        GetTempPathW(MAX_PATH, directory);
        folder_ = std::wstring(directory) + L"vx-file-replace-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
        path_ = folder_ + L"\\results.csv";
    }
    void TearDown() override {
        DeleteFileW(path_.c_str());
        // Removes the folder only when it is empty, so a test that puts other files beside the
        // target has to delete them itself.
        RemoveDirectoryW(folder_.c_str());
    }

    // Gives the bytes exactly as stored, line ends included, or a marker when the file cannot be
    // opened.
    std::string Read() const {
        HANDLE file = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return "<missing>";
        std::string bytes(GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(file);
        return bytes;
    }

    // Only the target is left in the folder: no temporary file stays behind.
    int FilesInFolder() const {
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
        int files = 0;
        if (search == INVALID_HANDLE_VALUE) return 0;
        do {
            // The search also finds the entries "." and "..", which are directories and so are not
            // counted.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return files;
    }

    std::wstring folder_;
    std::wstring path_;
};

TEST_F(FileReplace, WritesANewFileAndReplacesAnOldOneWhole) {
    platform::ReplaceFileContents(path_, "first,version\r\nwith two lines\r\n");
    EXPECT_EQ(Read(), "first,version\r\nwith two lines\r\n");
    // The second text is shorter, 7 bytes after 31, so a write over the old bytes that did not cut
    // the file would leave a tail that the comparison shows.
    platform::ReplaceFileContents(path_, "short\r\n");
    EXPECT_EQ(Read(), "short\r\n");
    EXPECT_EQ(FilesInFolder(), 1);
}

// As when a spreadsheet holds the file open.
TEST_F(FileReplace, AFileHeldOpenIsLeftAsItWasAndTheErrorNamesPathAndReason) {
    platform::ReplaceFileContents(path_, "kept\r\n");
    // Shares reading only, so while this handle is open nobody else can write, delete or rename
    // the file.
    HANDLE held = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        platform::ReplaceFileContents(path_, "lost\r\n");
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& error) {
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the path; the next check wants some text after it.
        EXPECT_EQ(error.Message().rfind(L"Cannot write " + path_ + L": ", 0), 0u)
            << std::string(error.Message().begin(), error.Message().end());
        EXPECT_GT(error.Message().size(), (L"Cannot write " + path_ + L": ").size()) << "no reason given";
    }
    CloseHandle(held);
    EXPECT_EQ(Read(), "kept\r\n");
    EXPECT_EQ(FilesInFolder(), 1);
}

// Makes an empty file and closes it at once, so that it is not in use afterwards. A failed
// assertion here leaves only this helper; the calling test runs on.
void Create(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

// Asks for the attributes without opening the file for reading, so it also answers for a file that
// is held open without sharing.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A process killed while it wrote leaves its temporary beside the target; the next write clears it, but leaves
// the user's files of like names alone, and a temporary another process still holds open.
TEST_F(FileReplace, ClearsTemporariesThatKilledWritesLeftButNothingElse) {
    const std::wstring killed = platform::TemporaryPathBeside(path_, 4242);
    // File names are compared without regard to case here, so a temporary made for RESULTS.CSV
    // belongs to the same target and must go as well.
    const std::wstring killedOtherCase = platform::TemporaryPathBeside(folder_ + L"\\RESULTS.CSV", 77);
    const std::wstring beingWritten = platform::TemporaryPathBeside(path_, 99);
    // Near misses of a temporary's name: another marker, a letter after the digits, no digits at
    // all, the temporary of another target, and a plain backup.
    const std::vector<std::wstring> users = {path_ + L".part4242", path_ + L".vitrolux-unfinished-12x",
                                             path_ + L".vitrolux-unfinished-", folder_ + L"\\other.csv.vitrolux-unfinished-7",
                                             path_ + L".bak"};
    for (const std::wstring& file : users) Create(file);
    Create(killed);
    Create(killedOtherCase);
    Create(beingWritten);
    // Opened with no sharing, which makes every attempt to delete the file fail, as it would while
    // another process is writing it.
    HANDLE held = CreateFileW(beingWritten.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    platform::ReplaceFileContents(path_, "fresh\r\n");

    EXPECT_EQ(Read(), "fresh\r\n");
    EXPECT_FALSE(Exists(killed));
    EXPECT_FALSE(Exists(killedOtherCase));
    EXPECT_TRUE(Exists(beingWritten));
    for (const std::wstring& file : users) EXPECT_TRUE(Exists(file)) << std::string(file.begin(), file.end());
    // The target, the five user files and the temporary still held make 7. Any more would be a
    // temporary that this write left behind.
    EXPECT_EQ(FilesInFolder(), 1 + static_cast<int>(users.size()) + 1);
    // The handle has to be closed before the file can be deleted, and these files must go or the
    // folder could not be removed in TearDown.
    CloseHandle(held);
    DeleteFileW(beingWritten.c_str());
    for (const std::wstring& file : users) DeleteFileW(file.c_str());
}

TEST_F(FileReplace, AFolderThatDoesNotExistIsAnError) {
    // The missing folder is not expected to be created; the write has to fail with the layer's own
    // error type.
    const std::wstring nowhere = folder_ + L"\\missing\\results.csv";
    EXPECT_THROW(platform::ReplaceFileContents(nowhere, "x"), platform::Error);
}

}  // namespace
}  // namespace layer_test
