/*
 * Parses a short decimal setting without allocating or calling the C run time.
 */
#include "tests/dlls/EnvironmentNumber.h"

DWORD EnvironmentNumber(const wchar_t* name, DWORD fallback) {
    wchar_t text[12] = {};
    const DWORD length = GetEnvironmentVariableW(name, text, 12);
    // Zero means unset or empty; 12 or more means the text didn't fit.
    if (length == 0 || length >= 12) return fallback;
    DWORD number = 0;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c < L'0' || *c > L'9') return fallback;
        number = number * 10 + static_cast<DWORD>(*c - L'0');
    }
    return number;
}
