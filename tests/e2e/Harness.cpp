/*
 * Gives the end-to-end tests their hold on a running Vitrolux.exe: it prepares the Wine settings
 * and system DLLs, starts the program, finds and reads its windows, presses its buttons and
 * collects its exit code. Reads go through SendAndWait, which throws when a window does not
 * answer, while clicks and close requests are posted and return at once, so a caller polls with
 * WaitUntil or WaitForExit for their effect. AppDefaults and SystemDllReplacement change the
 * machine in their constructors and put it back in their destructors. They must therefore be
 * created before the App that is to see them and outlive it. Deadlines given to WaitUntil and
 * WaitForExit are stretched inside them, so callers pass them unstretched.
 */
#include "tests/e2e/Harness.h"

#include <commctrl.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

// Wine reads the settings under this key only for a program of this file name, so other programs
// keep theirs.
constexpr wchar_t kAppDefaultsKey[] = L"Software\\Wine\\AppDefaults\\Vitrolux.exe";

// Takes the error code from the thread's last error, so call it before another API call can
// replace that.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + " failed, error " + std::to_string(GetLastError()));
}

// Asks for the size first and then for the text. No value means that the name is absent or not a
// string, which AppDefaults must tell from a string that is empty.
std::optional<std::wstring> ReadString(HKEY key, const std::wstring& subKey, const std::wstring& name) {
    DWORD size = 0;
    if (RegGetValueW(key, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(key, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The size counts bytes with the terminator: "win7" gives 10 bytes, so 5 characters, and is
    // cut here to 4. Without the cut, comparisons would see the trailing null.
    value.resize(wcsnlen(value.c_str(), value.size()));
    return value;
}

void WriteString(const std::wstring& subKey, const std::wstring& name, const std::wstring& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        Fail("RegCreateKeyExW");
    }
    // The registry wants bytes, terminator included: "win7" makes (4 + 1) * 2 = 10.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
    // Closed before the status is looked at, because Fail throws and would leak the key.
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) Fail("RegSetValueExW");
}

void DeleteValue(const std::wstring& subKey, const std::wstring& name) {
    HKEY key = nullptr;
    // No key means no value to remove, which is already the wanted state. Nothing here throws,
    // since the caller is a destructor.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);
}

// A 32-bit program on 64-bit Windows loads its system DLLs from SysWOW64.
std::wstring SystemDirectoryOfVitrolux() {
    wchar_t directory[MAX_PATH];
    DWORD binaryType = 0;
    if (GetBinaryTypeW(VitroluxPath().c_str(), &binaryType) && binaryType == SCS_32BIT_BINARY) {
        const UINT length = GetSystemWow64DirectoryW(directory, MAX_PATH);
        // A result of 0 is a failure and one of MAX_PATH or more is the size it would have needed;
        // both fall through to the plain system directory.
        if (length > 0 && length < MAX_PATH) return std::wstring(directory, length);
    }
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) Fail("GetSystemDirectoryW");
    return std::wstring(directory, length);
}

// Lets the same tests run against another build: with own build directory /b and the variable set
// to /other, /b/bin/x.dll becomes /other/bin/x.dll. Paths outside the own build directory stay as
// they are.
std::string FileOfTheBuildUnderTest(const std::string& unixPath) {
    const char* otherBuild = std::getenv("VITROLUX_E2E_BUILD");
    // The closing slash keeps a sibling such as /b2 from matching /b.
    const std::string ownBuild = VITROLUX_BUILD_DIR "/";
    if (otherBuild == nullptr || *otherBuild == '\0' || unixPath.compare(0, ownBuild.size(), ownBuild) != 0) {
        return unixPath;
    }
    return std::string(otherBuild) + "/" + unixPath.substr(ownBuild.size());
}

}  // namespace

std::chrono::milliseconds Stretched(std::chrono::milliseconds deadline) {
    const char* factor = std::getenv("VITROLUX_E2E_DEADLINE_FACTOR");
    // strtol gives 0 for text that is no number, and the lower bound of 1 turns that, like a
    // negative factor, into the plain deadline. A factor of 3 makes 2 s into 6 s.
    return factor == nullptr ? deadline : deadline * std::max(1L, std::strtol(factor, nullptr, 10));
}

// The condition is asked before the clock, so it runs at least once even with a deadline of 0, and
// once more after the last sleep. A condition that blocks can overrun the deadline.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds deadline,
               std::chrono::milliseconds pollInterval) {
    const auto end = std::chrono::steady_clock::now() + Stretched(deadline);
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

std::wstring WindowsPath(const std::string& unixPath) {
    // Wine maps the Unix root to drive Z:.
    std::wstring path = L"Z:" + ToWide(FileOfTheBuildUnderTest(unixPath));
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

// Quotes by the rules Windows programs split their command line with: backslashes are literal
// unless a quote follows them. An empty argument becomes a pair of quotes and so still counts as
// one.
std::wstring QuotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and one more escapes the quote itself: one
        // backslash and a quote become three backslashes and a quote. Before another character the
        // held-back ones go out unchanged.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring VitroluxPath() { return WindowsPath(VITROLUX_EXE); }

std::wstring ToWide(const std::string& utf8) {
    // The conversion treats a length of 0 as an error, so empty text is answered here. The
    // explicit length below also keeps a terminator out of the result.
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

LRESULT SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A program that stopped answering fails the test that asked, instead of holding it until ctest's limit.
    DWORD_PTR result = 0;
    const auto timeout = static_cast<DWORD>(Stretched(kAnswerDeadline).count());
    // Only a timeout throws. After another failure, such as a window that has gone, the result
    // stays 0, which WindowText turns into an empty string.
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_BLOCK, timeout, &result) == 0 &&
        GetLastError() == ERROR_TIMEOUT) {
        throw std::runtime_error("a window of class " + ToUtf8(ClassName(window)) + " did not answer message " +
                                 std::to_string(message) + " within " + std::to_string(timeout) + " ms");
    }
    return static_cast<LRESULT>(result);
}

std::wstring ClassName(HWND window) {
    wchar_t name[256];
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

// Asks for the length and then for the text, so the window's thread must answer twice. "OK" gives
// length 2, a buffer of 3 with the terminator, and 2 characters copied.
std::wstring WindowText(HWND window) {
    const auto length = SendAndWait(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = SendAndWait(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The text can change between the two messages, so the count really copied decides, held
    // within the buffer less its terminator.
    text.resize(std::min(static_cast<size_t>(copied), text.size() - 1));
    return text;
}

std::wstring CaptionWithoutWaiting(HWND window) {
    // For another process's window GetWindowTextW sends no message: it reads the caption the system keeps.
    wchar_t caption[256] = {};
    // A caption beyond 255 characters is cut, and a failed call leaves the zeroed buffer, so the
    // result is empty.
    GetWindowTextW(window, caption, 256);
    return caption;
}

void SetWindowTextByMessage(HWND window, const std::wstring& text) {
    SendAndWait(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ReplaceSelection(HWND edit, const std::wstring& text) {
    // TRUE makes the replacement undoable. With nothing selected the text goes in at the caret.
    SendAndWait(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Process id 0 stands for the windows of all processes. Hidden windows are listed too.
std::vector<HWND> TopLevelWindows(DWORD processId) {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId, {}};
    // EnumWindows takes a plain function pointer, so the lambda cannot capture and gets the search
    // through its parameter.
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (search.processId == 0 || owner == search.processId) search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTopLevel(DWORD processId, const std::wstring& className) {
    for (HWND window : TopLevelWindows(processId)) {
        if (ClassName(window) == className) return window;
    }
    return nullptr;
}

HWND WaitForTopLevel(DWORD processId, const std::wstring& className) {
    HWND window = nullptr;
    WaitUntil([&] {
        // Searched afresh at each poll, so a window destroyed and created again meanwhile is still
        // found.
        window = FindTopLevel(processId, className);
        return window && IsWindowVisible(window);
    });
    // After a timeout the variable may hold a window that exists but never showed, hence the
    // second look.
    return window && IsWindowVisible(window) ? window : nullptr;
}

// Lists direct children only; those nested deeper need a call on their own parent.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

std::vector<HWND> Children(HWND parent, const std::wstring& className) {
    std::vector<HWND> matching;
    for (HWND child : Children(parent)) {
        if (ClassName(child) == className) matching.push_back(child);
    }
    return matching;
}

HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text) {
    for (HWND child : Children(parent, className)) {
        if (WindowText(child) == text) return child;
    }
    return nullptr;
}

std::vector<std::wstring> LoadedModules(DWORD processId) {
    std::vector<std::wstring> modules;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return modules;
    // The tests run 64-bit; a 32-bit program's own modules are listed only when asked for as well.
    std::vector<HMODULE> handles(1024);
    DWORD bytesNeeded = 0;
    if (EnumProcessModulesEx(process, handles.data(), static_cast<DWORD>(handles.size() * sizeof(HMODULE)),
                             &bytesNeeded, LIST_MODULES_ALL)) {
        // The size needed covers the modules beyond the array too: with 1,200 loaded it would
        // claim 1,200 handles where only 1,024 were filled.
        handles.resize(std::min<size_t>(handles.size(), bytesNeeded / sizeof(HMODULE)));
        for (HMODULE handle : handles) {
            wchar_t name[MAX_PATH];
            if (GetModuleBaseNameW(process, handle, name, MAX_PATH) == 0) continue;
            // File names differ in case from load to load, so callers compare with lower-case
            // names.
            CharLowerW(name);
            modules.emplace_back(name);
        }
    }
    CloseHandle(process);
    return modules;
}

RECT RectInParent(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // The rectangle is mapped as two points, its corners. With the parent's client area starting
    // at (100, 50), a child at (110, 70)-(210, 95) becomes (10, 20)-(110, 45).
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool HasNothingToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child : Children(window)) {
        // A hidden child gets no paint message, so waiting for its region to empty could last
        // until the deadline.
        if (IsWindowVisible(child) && !HasNothingToPaint(child)) return false;
    }
    return true;
}

bool WaitUntilPainted(HWND window) {
    // A message sent through the window's thread returns only once the thread has run its loop since.
    const auto ranLoop = [window] {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &result) != 0;
    };
    // A window's update region empties as soon as its painting begins, so it can be empty with the
    // drawing still under way. The last round trip is answered only after that handler has
    // returned.
    return WaitUntil([&] { return ranLoop() && HasNothingToPaint(window); }) && ranLoop();
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// Posted, because a handler that opens a modal box would hold a sent click until the box closes.
void ClickButton(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

namespace {

std::optional<ULONGLONG> CreationTime(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return std::nullopt;
    FILETIME created{}, exited{}, kernel{}, user{};
    const BOOL known = GetProcessTimes(process, &created, &exited, &kernel, &user);
    CloseHandle(process);
    if (!known) return std::nullopt;
    // Joins the two 32-bit halves into one number, so that two times compare directly.
    return ULARGE_INTEGER{{created.dwLowDateTime, created.dwHighDateTime}}.QuadPart;
}

}  // namespace

std::vector<DWORD> StartedProcesses(DWORD processId) {
    std::vector<DWORD> started;
    // Wine gives the ids of ended processes out again soon: a process left from an earlier test may name as its
    // parent an id that is now this one's. Only one made after this process was started by it.
    const std::optional<ULONGLONG> parentCreated = CreationTime(processId);
    // With the parent's own start unknown, no child can be told from a leftover, so none is
    // reported.
    if (!parentCreated) return started;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return started;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != processId || entry.th32ProcessID == processId) continue;
        const std::optional<ULONGLONG> created = CreationTime(entry.th32ProcessID);
        if (created && *created >= *parentCreated) started.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return started;
}

size_t ThreadCount(DWORD processId) {
    size_t count = 0;
    // A thread snapshot covers the whole system whatever id is passed, hence the filter on the
    // owner below.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) Fail("CreateToolhelp32Snapshot");
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == processId) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

// Looks in the program's own windows first and then in those of the processes it started directly,
// since a box may belong to one of these.
HWND FindDialog(DWORD processId, const std::wstring& caption) {
    std::vector<DWORD> processes = StartedProcesses(processId);
    processes.insert(processes.begin(), processId);
    for (DWORD process : processes) {
        for (HWND window : TopLevelWindows(process)) {
            // #32770 is the system's class for dialogs and message boxes. The text comes last
            // because reading it sends messages and can throw; windows of other classes or hidden
            // ones are never asked.
            if (ClassName(window) == L"#32770" && IsWindowVisible(window) && WindowText(window) == caption) {
                return window;
            }
        }
    }
    return nullptr;
}

std::vector<std::wstring> StaticTexts(HWND dialog) {
    std::vector<std::wstring> texts;
    for (HWND child : Children(dialog, L"Static")) {
        std::wstring text = WindowText(child);
        // Statics without text, such as one holding only an icon, are left out, so a test can
        // compare the whole list with the message.
        if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<std::wstring> VisibleButtonTexts(HWND dialog) {
    std::vector<std::wstring> texts;
    for (HWND child : Children(dialog, L"Button")) {
        if (IsWindowVisible(child)) texts.push_back(WindowText(child));
    }
    return texts;
}

void PressDialogButton(HWND dialog, int id) {
    // A message box has a child button per command; a task dialog may draw its buttons itself.
    if (HWND button = GetDlgItem(dialog, id)) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    } else {
        PostMessageW(dialog, TDM_CLICK_BUTTON, static_cast<WPARAM>(id), 0);
    }
}

void RequestClose(HWND mainWindow, CloseRequest how) {
    switch (how) {
        case CloseRequest::CloseButton:
            ClickButton(FindChild(mainWindow, L"Button", L"Close"));
            break;
        case CloseRequest::CloseMessage:
            PostMessageW(mainWindow, WM_CLOSE, 0, 0);
            break;
        case CloseRequest::SystemMenuClose:
            PostMessageW(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case CloseRequest::AltF4:
            // Bit 29 of lParam is the context code: Alt is down.
            PostMessageW(mainWindow, WM_SYSKEYDOWN, VK_F4, (1 << 29) | 1);
            break;
    }
}

AppDefaults::AppDefaults(const Settings& settings) {
    if (settings.version) Set(kAppDefaultsKey, L"Version", *settings.version);
    if (settings.dwmapiOverride) {
        Set(std::wstring(kAppDefaultsKey) + L"\\DllOverrides", L"dwmapi", *settings.dwmapiOverride);
    }
    if (settings.avrtOverride) Set(std::wstring(kAppDefaultsKey) + L"\\DllOverrides", L"avrt", *settings.avrtOverride);
}

AppDefaults::~AppDefaults() {
    // Undone in reverse: if one value was set twice, the first entry holds the original and must
    // be written last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->previous) {
            WriteString(it->subKey, it->name, *it->previous);
        } else {
            DeleteValue(it->subKey, it->name);
        }
    }
}

void AppDefaults::Set(const std::wstring& subKey, const std::wstring& name, const std::wstring& value) {
    // The old value is read before the write; the other way round the destructor would restore the
    // test's own setting.
    saved_.push_back({subKey, name, ReadString(HKEY_CURRENT_USER, subKey, name)});
    WriteString(subKey, name, value);
}

SystemDllReplacement::SystemDllReplacement(const std::wstring& sourcePath, const std::wstring& systemDllName)
    : target_(SystemDirectoryOfVitrolux() + L"\\" + systemDllName), backup_(target_ + L".e2e-original") {
    if (!MoveFileExW(target_.c_str(), backup_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        // A system without this DLL is no error. The cleared backup path tells the destructor to
        // delete the copy instead of moving something back.
        if (GetLastError() != ERROR_FILE_NOT_FOUND) Fail("MoveFileExW");
        backup_.clear();
    }
    if (!CopyFileW(sourcePath.c_str(), target_.c_str(), FALSE)) Fail("CopyFileW");
}

// A DLL still loaded cannot be replaced or deleted, so the App using it must be destroyed first;
// declaring it after this object ensures that.
SystemDllReplacement::~SystemDllReplacement() {
    if (backup_.empty()) {
        DeleteFileW(target_.c_str());
    } else {
        MoveFileExW(backup_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
}

App::App() : App(Options{}, L"") {}

App::App(const Options& options) : App(options, L"") {}

App::App(const Options& options, const std::wstring& unquotedTail) {
    // No separate program name is passed to CreateProcessW, so the first quoted word is what names
    // the exe.
    std::wstring commandLine = QuotedArgument(options.exe.empty() ? VitroluxPath() : options.exe);
    for (const auto& argument : options.arguments) commandLine += L" " + QuotedArgument(argument);
    // Appended as it stands, without a separating blank: a tail such as " /acver" must bring its
    // own.
    commandLine += unquotedTail;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (options.showCommand) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *options.showCommand;
    }
    // Under Wine a program given no standard handles gets the test's own, ctest's output pipe among them, and so
    // does whatever it starts in turn: one that outlived its test would keep ctest waiting for that pipe to close.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const HANDLE nowhere = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inheritable, OPEN_EXISTING, 0, nullptr);
    if (nowhere != INVALID_HANDLE_VALUE) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = startup.hStdOutput = startup.hStdError = nowhere;
    }
    // The command line goes in as a writable buffer because CreateProcessW may modify it. Handles
    // are inherited only when NUL opened, as the standard handles above need it.
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, nowhere != INVALID_HANDLE_VALUE,
                                        0, nullptr, nullptr, &startup, &process_);
    // The program holds its inherited copies by now, and closing before the check releases this
    // one after a failed start as well.
    if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
    if (!started) Fail("CreateProcessW of Vitrolux.exe");
}

namespace {

// Bounded: a process that a terminate does not end is left to the session's end, not waited for by every test.
void TerminateAndWait(HANDLE process) {
    // TerminateProcess only starts the ending, so the wait is what makes files and DLLs free for
    // the next step.
    TerminateProcess(process, 1);
    WaitForSingleObject(process, static_cast<DWORD>(Stretched(kDeadline).count()));
}

}  // namespace

App::~App() {
    // A wait of 0 only asks whether the program still runs.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateAndWait(process_.hProcess);
    // Its children are sought once it has ended and can start no more. The process handle, still
    // open, keeps its id from being given out again and its creation time readable.
    for (DWORD started : StartedProcesses(ProcessId())) {
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, started)) {
            TerminateAndWait(process);
            CloseHandle(process);
        }
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

// May return a window not yet shown; WaitForMainWindow returns only a visible one, or null after
// the deadline.
HWND App::MainWindow() const { return FindTopLevel(ProcessId(), L"TfrmMain"); }

HWND App::WaitForMainWindow() const { return WaitForTopLevel(ProcessId(), L"TfrmMain"); }

void App::Terminate() const { TerminateAndWait(process_.hProcess); }

// No value means still running at the deadline, and a deadline of 0 just asks. The exit code is
// read only after the process has ended, since before that the system reports STILL_ACTIVE.
std::optional<DWORD> App::WaitForExit(std::chrono::milliseconds deadline) const {
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(Stretched(deadline).count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process_.hProcess, &exitCode);
    return exitCode;
}

}  // namespace e2e
