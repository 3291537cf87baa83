/*
 * Samples the memory, GUI object and window counts of another process. Under Wine on Linux it also
 * looks for that process's status file under /proc, once at construction, and reads the resident
 * size from it at each sample. Wine process ids are not used for that search: the process is
 * recognised by its name and its WINEPREFIX, and the latest started match wins. Without a match
 * the resident size stays unset and the Windows figures stand alone.
 */
#include "bench/ProcessMemory.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/e2e/Harness.h"

namespace bench {
namespace {

// Returns an empty string if the file cannot be opened, as when a process ends during the search;
// the callers then simply find no match.
std::string ReadWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    // Files under /proc report size 0; they end where a read returns nothing.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    CloseHandle(file);
    return content;
}

// The value of "Key:" in a /proc status text, or empty.
std::string StatusField(const std::string& status, std::string_view key) {
    // The leading line break ties the key to the start of a line; the text gets one in front as
    // well, so that its first line can match.
    const std::string prefix = "\n" + std::string(key) + ":";
    const size_t at = ("\n" + status).find(prefix);
    if (at == std::string::npos) return {};
    // The position counts the added line break, hence the 1 taken off. For "Name:\tfoo" the match
    // is at 0 and the prefix has 6 characters, so begin is 5, the tab, which the loop skips.
    size_t begin = at + prefix.size() - 1;
    while (begin < status.size() && (status[begin] == ' ' || status[begin] == '\t')) ++begin;
    const size_t end = status.find('\n', begin);
    return status.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// Entries in an environ file are separated by NUL. Whole entries are compared, so a prefix of
// /home/a does not match /home/ab.
bool HasEnvironmentEntry(const std::string& environment, const std::string& entry) {
    for (size_t begin = 0; begin < environment.size();) {
        size_t end = environment.find('\0', begin);
        if (end == std::string::npos) end = environment.size();
        if (std::string_view(environment).substr(begin, end - begin) == entry) return true;
        begin = end + 1;
    }
    return false;
}

// The start time in clock ticks since boot, field 22 of /proc/<pid>/stat; the name in field 2 may hold blanks.
unsigned long long StartTime(const std::string& stat) {
    // The name stands in parentheses and may itself contain some, so counting starts from the last
    // closing one, the end of field 2. Twenty blanks further on begins field 22.
    size_t at = stat.rfind(')');
    if (at == std::string::npos) return 0;
    for (int field = 2; field < 22 && at != std::string::npos; ++field) at = stat.find(' ', at + 1);
    return at == std::string::npos ? 0 : std::strtoull(stat.c_str() + at + 1, nullptr, 10);
}

std::wstring FindLinuxStatusPath(const std::wstring& exeFileName) {
    wchar_t prefix[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH * 2);
    // 0 means that the variable is unset or empty; a length of the buffer size or more means that
    // the value did not fit.
    if (length == 0 || length >= MAX_PATH * 2) return {};
    const std::string prefixEntry = "WINEPREFIX=" + e2e::ToUtf8(std::wstring(prefix, length));
    const std::string name = e2e::ToUtf8(exeFileName);

    // /proc is there only under Wine on Linux.
    const std::wstring proc = e2e::WindowsPath("/proc/");
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW((proc + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return {};
    std::wstring newest;
    unsigned long long newestStart = 0;
    do {
        const std::wstring pid = entry.cFileName;
        // Only directories named by digits alone are processes.
        if (pid.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
        const std::wstring directory = proc + pid + L"\\";
        // The kernel keeps the first 15 bytes of a process name.
        if (StatusField(ReadWholeFile(directory + L"status"), "Name") != name.substr(0, 15)) continue;
        if (!HasEnvironmentEntry(ReadWholeFile(directory + L"environ"), prefixEntry)) continue;
        const unsigned long long start = StartTime(ReadWholeFile(directory + L"stat"));
        // Several processes can share name and prefix, such as a leftover of an earlier run; the
        // one started last is taken.
        if (newest.empty() || start >= newestStart) {
            newest = directory + L"status";
            newestStart = start;
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return newest;
}

// Counts the top-level windows and all their descendants, as EnumChildWindows also visits the
// children of children.
int CountWindows(DWORD processId) {
    int count = 0;
    for (HWND window : e2e::TopLevelWindows(processId)) {
        ++count;
        EnumChildWindows(
            window, [](HWND, LPARAM counter) -> BOOL { return ++*reinterpret_cast<int*>(counter), TRUE; },
            reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

}  // namespace

// The process must already be running, because the status path is looked up only here.
ProcessMemory::ProcessMemory(DWORD processId, const std::wstring& exeFileName)
    : process_(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId)),
      processId_(processId),
      statusPath_(FindLinuxStatusPath(exeFileName)) {}

ProcessMemory::~ProcessMemory() {
    if (process_) CloseHandle(process_);
}

MemorySample ProcessMemory::Sample() const {
    MemorySample sample{};
    if (!statusPath_.empty()) {
        const std::string resident = StatusField(ReadWholeFile(statusPath_), "VmRSS");
        // The kernel gives this value in kB: "51200 kB" is read as 51200, the parsing stops at the
        // blank, and the result is 52428800 bytes.
        if (!resident.empty()) sample.residentBytes = std::strtoull(resident.c_str(), nullptr, 10) * 1024;
    }
    PROCESS_MEMORY_COUNTERS_EX counters{};
    // The size tells the call that the extended structure is passed, the one that has
    // PrivateUsage.
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process_, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
        sample.workingSetBytes = counters.WorkingSetSize;
        sample.privateBytes = counters.PrivateUsage;
    }
    sample.gdiObjects = GetGuiResources(process_, GR_GDIOBJECTS);
    sample.userObjects = GetGuiResources(process_, GR_USEROBJECTS);
    sample.windows = CountWindows(processId_);
    return sample;
}

// A KB is 1024 bytes here, so 1536 gives "1.5 KB".
std::string FormatBytes(unsigned long long bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024.0);
    return text;
}

}  // namespace bench
