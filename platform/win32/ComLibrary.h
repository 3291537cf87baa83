#pragma once
#include <windows.h>

#include <objbase.h>

namespace platform {

// COM, brought up on the user-interface thread the first time a piece that needs it (the taskbar progress, the
// PNG encoder) asks, with ole32.dll loaded from the system directory then: a start that never asks maps none of
// it. It stays up for the rest of the run. Raises Error when ole32 cannot be loaded.
HRESULT CreateComInstance(const CLSID& clsid, const IID& iid, void** object);

// An in-memory stream, from ole32 likewise.
HRESULT CreateMemoryStream(IStream** stream);

}  // namespace platform
