#include "platform/win32/ComLibrary.h"

#include "platform/LibraryLoader.h"

namespace platform {
namespace {

using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
using CoCreateInstanceFunction = HRESULT(WINAPI*)(const CLSID&, IUnknown*, DWORD, const IID&, void**);
using CreateStreamOnHGlobalFunction = HRESULT(WINAPI*)(HGLOBAL, BOOL, IStream**);

struct Ole32 {
    CoCreateInstanceFunction coCreateInstance = nullptr;
    CreateStreamOnHGlobalFunction createStreamOnHGlobal = nullptr;
};

const Ole32& BoundOle32() {
    static const Ole32 ole32 = [] {
        void* module = nullptr;
        auto& loader = SystemLibraryLoader();
        const auto coInitializeEx = reinterpret_cast<CoInitializeExFunction>(
            RequiredExport(loader, module, L"ole32.dll", "CoInitializeEx"));
        Ole32 bound;
        bound.coCreateInstance = reinterpret_cast<CoCreateInstanceFunction>(
            RequiredExport(loader, module, L"ole32.dll", "CoCreateInstance"));
        bound.createStreamOnHGlobal = reinterpret_cast<CreateStreamOnHGlobalFunction>(
            RequiredExport(loader, module, L"ole32.dll", "CreateStreamOnHGlobal"));
        // The thread owns windows, so it is a single-threaded apartment, as the shell's objects expect.
        coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        return bound;
    }();
    return ole32;
}

}  // namespace

HRESULT CreateComInstance(const CLSID& clsid, const IID& iid, void** object) {
    return BoundOle32().coCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

HRESULT CreateMemoryStream(IStream** stream) { return BoundOle32().createStreamOnHGlobal(nullptr, TRUE, stream); }

}  // namespace platform
