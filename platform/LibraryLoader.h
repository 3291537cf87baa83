#pragma once
#include <optional>

#include "platform/OutsideCall.h"
#include "platform/Winapi.h"

namespace platform {

// Seam over LoadLibraryExW/GetModuleHandleExW/GetProcAddress/FreeLibrary. System libraries are only ever loaded
// from the system directory, never through the search path, so a DLL planted beside the exe is not picked up.
class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // nullptr when the library cannot be loaded.
    virtual void* LoadSystemLibrary(const wchar_t* fileName) = 0;
    // A reference of its own to a library the process has loaded already; nullptr when none is loaded by that
    // name. Nothing is read from disk.
    virtual void* ReferenceLoadedLibrary(const wchar_t* fileName) = 0;
    // nullptr when the export is missing.
    virtual void* FindExport(void* module, const char* exportName) = 0;
    // Gives back a reference that LoadSystemLibrary or ReferenceLoadedLibrary handed out.
    virtual void Free(void* module) = 0;
};

// An export of a system library, typed by its signature and called with the system's calling convention. Every
// call goes through CallExport, so a fault inside the export raises Error naming it. The names are kept, not
// copied: they are the literals the binding was made with.
template <class Signature>
class SystemExport;

template <class Result, class... Args>
class SystemExport<Result(Args...)> {
public:
    SystemExport() = default;
    SystemExport(const wchar_t* libraryName, const char* exportName, void* address)
        : libraryName_(libraryName), exportName_(exportName), function_(reinterpret_cast<Function>(address)) {}

    explicit operator bool() const { return function_ != nullptr; }

    Result operator()(Args... args) const {
        return CallExport(libraryName_, exportName_, [&] { return function_(args...); });
    }

    // For an export that runs a modal loop or otherwise dispatches messages, such as a dialog: a fault inside it
    // may come from whatever the loop dispatches, the program's own handlers included, so it is left to the crash
    // reporter rather than unwinding the program's own frames and skipping the dialog's clean-up.
    Result CallRunningModalLoop(Args... args) const { return function_(args...); }

private:
    using Function = Result(VX_WINAPI*)(Args...);

    const wchar_t* libraryName_ = nullptr;
    const char* exportName_ = nullptr;
    Function function_ = nullptr;
};

// One reference to a system library, given back when the object goes. An export found in it is valid only as
// long as the object holds the reference.
class SystemLibrary {
public:
    SystemLibrary() = default;
    // From the system directory; empty when it cannot be loaded.
    static SystemLibrary Load(LibraryLoader& loader, const wchar_t* fileName);
    // The library of that name the process has loaded already; empty when there is none.
    static SystemLibrary FindLoaded(LibraryLoader& loader, const wchar_t* fileName);

    ~SystemLibrary();
    SystemLibrary(SystemLibrary&& other) noexcept;
    SystemLibrary& operator=(SystemLibrary&& other) noexcept;

    explicit operator bool() const { return module_ != nullptr; }

    // Empty when the library is not loaded or has no such export.
    template <class Signature>
    SystemExport<Signature> Find(const char* exportName) const {
        return {fileName_, exportName, FindAddress(exportName)};
    }

private:
    SystemLibrary(LibraryLoader& loader, const wchar_t* fileName, void* module);
    void* FindAddress(const char* exportName) const;

    LibraryLoader* loader_ = nullptr;
    const wchar_t* fileName_ = nullptr;
    void* module_ = nullptr;
};

// A system library loaded from the system directory when its first export is bound, so that the program starts
// on systems without it, and kept for the object's lifetime. A load that failed is tried again at the next bind.
class LateBoundLibrary {
public:
    LateBoundLibrary(LibraryLoader& loader, const wchar_t* fileName);
    LateBoundLibrary(const LateBoundLibrary&) = delete;
    LateBoundLibrary& operator=(const LateBoundLibrary&) = delete;

    // A library or export that is missing raises Error naming both.
    template <class Signature>
    SystemExport<Signature> Bind(const char* exportName) {
        LoadToCall(exportName);
        const auto bound = library_.Find<Signature>(exportName);
        if (!bound) RaiseMissingExport(exportName);
        return bound;
    }

private:
    void LoadToCall(const char* exportName);
    [[noreturn]] void RaiseMissingExport(const char* exportName) const;

    LibraryLoader& loader_;
    const wchar_t* fileName_;
    SystemLibrary library_;
};

// An export bound at its first call and kept from then on. It shares a LateBoundLibrary with the library's other
// exports, or has its library to itself.
template <class Signature>
class LateBoundExport;

template <class Result, class... Args>
class LateBoundExport<Result(Args...)> {
public:
    LateBoundExport(LateBoundLibrary& library, const char* exportName) : library_(library), exportName_(exportName) {}
    LateBoundExport(LibraryLoader& loader, const wchar_t* libraryName, const char* exportName)
        : ownLibrary_(std::in_place, loader, libraryName), library_(*ownLibrary_), exportName_(exportName) {}
    LateBoundExport(const LateBoundExport&) = delete;
    LateBoundExport& operator=(const LateBoundExport&) = delete;

    // A library or export that is missing raises Error before anything is called.
    Result operator()(Args... args) { return Bound()(args...); }
    Result CallRunningModalLoop(Args... args) { return Bound().CallRunningModalLoop(args...); }

private:
    const SystemExport<Result(Args...)>& Bound() {
        if (!bound_) bound_ = library_.Bind<Result(Args...)>(exportName_);
        return bound_;
    }

    std::optional<LateBoundLibrary> ownLibrary_;
    LateBoundLibrary& library_;
    const char* exportName_;
    SystemExport<Result(Args...)> bound_;
};

#ifdef _WIN32
LibraryLoader& SystemLibraryLoader();
#endif

}  // namespace platform
