#pragma once

// Calling convention of the system libraries' exports, which platform/LibraryLoader.h calls them with. On the host
// it is the plain one, so that test doubles' own functions can stand in for exports looked up at run time.
#if defined(_WIN32) && !defined(_WIN64)
#define VX_WINAPI __stdcall
#else
#define VX_WINAPI
#endif
