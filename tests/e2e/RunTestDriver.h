// Runs the program's "Run Test" from outside and reads back what it appended, for the end-to-end tests and
// the benchmark.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

HWND RunTestButton(HWND mainWindow);
HWND ResultsMemo(HWND mainWindow);

// The process's confirmation ("Information") once it shows; null if none showed by the deadline.
HWND WaitForConfirmation(DWORD processId);
// Clicks "Run Test" and waits for its confirmation.
HWND OpenConfirmation(DWORD processId, HWND mainWindow);

// The confirmation's message: the content of a task dialog, the text of a classic message box.
std::wstring ConfirmationMessage(HWND dialog);

// Presses a button of the confirmation and waits until the test handler has returned to the message loop.
// False if the dialog did not close or the program did not answer again by the deadline.
bool AnswerConfirmation(HWND dialog, int buttonId, HWND mainWindow);

// One "Run Test" answered with OK, and the local times around it.
struct ConfirmedRun {
    HWND dialog;           // null if no confirmation showed by the deadline
    bool ended;            // the confirmation closed and the program answered again
    SYSTEMTIME confirmed;  // just before OK was pressed
    SYSTEMTIME finished;   // just after the test had ended
};
ConfirmedRun RunTestWithOk(DWORD processId, HWND mainWindow);

// False while the window's thread is busy outside its message loop, as it is during the fade.
bool AnswersMessages(HWND window);

// Sets a main window's state from outside (as a user would) and waits until it holds.
bool ShowMainWindowAs(HWND mainWindow, int showCommand);

// The window's opacity as the system has it; -1 if it cannot be read.
int WindowAlpha(HWND window);

struct Selection {
    DWORD start;
    DWORD end;
};
Selection MemoSelection(HWND memo);

// One result block as the program writes it, split into the pieces that vary.
struct ResultBlock {
    size_t position;           // where the block starts in the memo's text
    size_t length;             // up to and including its final "\r\n"
    std::wstring dateTime;     // between "AlphaBlend test (" and "):"
    bool glassEnabled;
    std::wstring seconds;      // the seconds text, with the user's decimal symbol
};
std::vector<ResultBlock> FindResultBlocks(const std::wstring& memoText);

// Whole seconds on a common scale, for telling whether a heading's time lies between two clock readings.
ULONGLONG LocalSecond(const SYSTEMTIME& time);
// A date and time as a heading may show it; the hour runs 0 to 23.
ULONGLONG LocalSecond(int year, int month, int day, int hour, int minute, int second);

// The milliseconds behind a seconds text ("0.193", "0,193", "3"); -1 if it is not one.
int SecondsTextToMilliseconds(const std::wstring& seconds);

}  // namespace e2e
