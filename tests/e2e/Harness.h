// Drives the real Vitrolux.exe from outside, as a user or the system would, through Win32 messages only.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Long enough for a cold Wine start; a wait that passes returns as soon as its condition holds.
inline constexpr std::chrono::milliseconds kDeadline{20000};
inline constexpr std::chrono::milliseconds kPollInterval{20};
// How long a window may take to answer a message the tests send it; one that takes longer has stopped answering.
inline constexpr std::chrono::milliseconds kAnswerDeadline{10000};

// The deadline multiplied by VITROLUX_E2E_DEADLINE_FACTOR (1 when unset), for a program under test that runs
// emulated and starts in a minute. WaitUntil and App::WaitForExit stretch their deadlines themselves.
std::chrono::milliseconds Stretched(std::chrono::milliseconds deadline);

// Polls `ready` until it returns true or the deadline passes; returns whether it became true.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds deadline = kDeadline,
               std::chrono::milliseconds pollInterval = kPollInterval);

// A file this build made, by its Unix path, as the programs under Wine see it. VITROLUX_E2E_BUILD names another
// build tree of the same sources (the i686 one): its files are then taken in place of this tree's, so that the
// tests run its Vitrolux.exe on its test DLLs.
std::wstring WindowsPath(const std::string& unixPath);
// Quotes one argument so that the C run time's command-line parser gives it back unchanged.
std::wstring QuotedArgument(const std::wstring& argument);
// The Windows path of the Vitrolux.exe that this build made.
std::wstring VitroluxPath();

std::wstring ToWide(const std::string& utf8);
std::string ToUtf8(const std::wstring& text);

std::wstring ClassName(HWND window);
// SendMessageW that throws when the window's thread does not answer within kAnswerDeadline (stretched); the
// readers and writers of text below send through it.
LRESULT SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::wstring WindowText(HWND window);
// A top-level window's caption as the system keeps it, read without waiting for the window's thread.
std::wstring CaptionWithoutWaiting(HWND window);
void SetWindowTextByMessage(HWND window, const std::wstring& text);
void ReplaceSelection(HWND edit, const std::wstring& text);

// Top-level windows of one process (0: of every process), in z-order.
std::vector<HWND> TopLevelWindows(DWORD processId);
HWND FindTopLevel(DWORD processId, const std::wstring& className);
// Waits until the process shows a top-level window of the class; null if none is shown by the deadline.
HWND WaitForTopLevel(DWORD processId, const std::wstring& className);
// Direct children in z-order, which for windows that never change it is their creation order.
std::vector<HWND> Children(HWND parent);
std::vector<HWND> Children(HWND parent, const std::wstring& className);
HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text);

// File names of the modules loaded in a process, in lower case.
std::vector<std::wstring> LoadedModules(DWORD processId);

// A child's window rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);
// Whether neither the window nor a visible child has anything left to paint.
bool HasNothingToPaint(HWND window);
// Waits until the window and its visible children have nothing left to paint.
bool WaitUntilPainted(HWND window);
SIZE ClientSize(HWND window);

void ClickButton(HWND button);

// The processes that a process started and that are still there, by their ids.
std::vector<DWORD> StartedProcesses(DWORD processId);

// How many threads the process has now.
size_t ThreadCount(DWORD processId);

// A visible dialog box (class "#32770") with this caption of the process, or of a process it started (a crash
// report is shown by a second run of the program), or null.
HWND FindDialog(DWORD processId, const std::wstring& caption);
std::vector<std::wstring> StaticTexts(HWND dialog);
std::vector<std::wstring> VisibleButtonTexts(HWND dialog);
// Presses a dialog's button by command id, whether it is a message box or a task dialog.
void PressDialogButton(HWND dialog, int id);

enum class CloseRequest { CloseButton, CloseMessage, SystemMenuClose, AltF4 };
void RequestClose(HWND mainWindow, CloseRequest how);

// Per-program Wine settings of Vitrolux.exe (the Windows version it is told, whether dwmapi.dll and avrt.dll load),
// restored when the object goes.
class AppDefaults {
public:
    struct Settings {
        std::optional<std::wstring> version;         // winxp64, vista, win7, win8, win10
        std::optional<std::wstring> dwmapiOverride;  // "" disables the library, "native" takes a stand-in
        std::optional<std::wstring> avrtOverride = std::nullopt;  // "" disables the multimedia class scheduler
    };
    explicit AppDefaults(const Settings& settings);
    ~AppDefaults();
    AppDefaults(const AppDefaults&) = delete;
    AppDefaults& operator=(const AppDefaults&) = delete;

private:
    struct SavedValue {
        std::wstring subKey;
        std::wstring name;
        std::optional<std::wstring> previous;
    };
    void Set(const std::wstring& subKey, const std::wstring& name, const std::wstring& value);
    std::vector<SavedValue> saved_;
};

// Puts a test DLL in place of a system DLL in the directory Vitrolux.exe loads it from (C:\windows\system32, or
// C:\windows\syswow64 for a 32-bit build), restoring the original when it goes.
class SystemDllReplacement {
public:
    SystemDllReplacement(const std::wstring& sourcePath, const std::wstring& systemDllName);
    ~SystemDllReplacement();
    SystemDllReplacement(const SystemDllReplacement&) = delete;
    SystemDllReplacement& operator=(const SystemDllReplacement&) = delete;

private:
    std::wstring target_;
    std::wstring backup_;
};

// A running Vitrolux.exe. The process, and any it started, are killed when the object goes, if they have not ended
// by then.
class App {
public:
    struct Options {
        std::vector<std::wstring> arguments;
        std::optional<WORD> showCommand;  // passed with STARTF_USESHOWWINDOW, as a shortcut does
        std::wstring exe = {};            // Windows path of another build's Vitrolux.exe; empty: this build's
    };
    App();
    explicit App(const Options& options);
    // `unquotedTail` is appended to the command line as it stands, after the quoted arguments.
    App(const Options& options, const std::wstring& unquotedTail);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    DWORD ProcessId() const { return process_.dwProcessId; }
    // The main window ("TfrmMain") if it exists yet, shown or not.
    HWND MainWindow() const;
    // Waits until the main window is shown; null if it is not shown by the deadline.
    HWND WaitForMainWindow() const;
    // The exit code, or nothing if the process is still running at the deadline.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds deadline = kDeadline) const;
    // Ends the process at once, as Windows does when the session ends, and waits until it has gone.
    void Terminate() const;

private:
    PROCESS_INFORMATION process_{};
};

}  // namespace e2e
