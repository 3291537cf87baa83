/*
 * Reaches COM through one Ole32 object, built by whichever function here is called first. Its
 * constructor initializes COM on the calling thread, so that first call must come from the
 * user-interface thread.
 */
#include "platform/win32/ComLibrary.h"

#include "platform/LibraryLoader.h"

namespace platform {
namespace {

class Ole32 {
public:
    Ole32() {
        // The thread owns windows, so it is a single-threaded apartment, as the shell's objects expect.
        coInitializeEx_(nullptr, COINIT_APARTMENTTHREADED);
    }

    LateBoundExport<HRESULT(const CLSID&, IUnknown*, DWORD, const IID&, void**)> coCreateInstance{library_,
                                                                                                   "CoCreateInstance"};
    LateBoundExport<HRESULT(HGLOBAL, BOOL, IStream**)> createStreamOnHGlobal{library_, "CreateStreamOnHGlobal"};

private:
    LateBoundLibrary library_{SystemLibraryLoader(), L"ole32.dll"};
    LateBoundExport<HRESULT(void*, DWORD)> coInitializeEx_{library_, "CoInitializeEx"};
};

Ole32& ComUp() {
    // Built once; if construction throws, the next call tries again.
    static Ole32 ole32;
    return ole32;
}

}  // namespace

HRESULT CreateComInstance(const CLSID& clsid, const IID& iid, void** object) {
    return ComUp().coCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

// With no memory given, the stream allocates its own, and TRUE frees it with the last release.
HRESULT CreateMemoryStream(IStream** stream) { return ComUp().createStreamOnHGlobal(nullptr, TRUE, stream); }

}  // namespace platform
