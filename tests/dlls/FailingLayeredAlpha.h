#pragma once
#include <windows.h>

// Points the program's import of SetLayeredWindowAttributes at a stand-in that fails the first time it is asked
// for the opacity `alpha`, as the system would when it cannot apply it, and calls the system's otherwise. False
// when the program imports no such function.
bool MakeLayeredAlphaFailOnce(BYTE alpha);
