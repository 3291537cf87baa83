#pragma once

// Calling convention of Windows API function pointers, so that test doubles on the host can stand in
// for exports looked up at run time.
#if defined(_WIN32) && !defined(_WIN64)
#define VX_WINAPI __stdcall
#else
#define VX_WINAPI
#endif
