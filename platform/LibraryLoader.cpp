/*
 * Holds one loader reference per SystemLibrary object and turns a missing library or export into
 * an Error when a caller binds it. A bind goes through LoadToCall first, then FindAddress, and
 * ends in RaiseMissingExport when the address is null.
 */
#include "platform/LibraryLoader.h"

#include <string>
#include <utility>

#include "platform/Error.h"

namespace platform {

namespace {

std::wstring ExportText(const char* exportName) {
    return std::wstring(exportName, exportName + std::char_traits<char>::length(exportName));
}

}  // namespace

SystemLibrary::SystemLibrary(LibraryLoader& loader, const wchar_t* fileName, void* module)
    : loader_(&loader), fileName_(fileName), module_(module) {}

SystemLibrary SystemLibrary::Load(LibraryLoader& loader, const wchar_t* fileName) {
    return {loader, fileName, loader.LoadSystemLibrary(fileName)};
}

SystemLibrary SystemLibrary::FindLoaded(LibraryLoader& loader, const wchar_t* fileName) {
    return {loader, fileName, loader.ReferenceLoadedLibrary(fileName)};
}

SystemLibrary::~SystemLibrary() {
    if (module_) loader_->Free(module_);
}

// The source is left with a null module, so its destructor frees nothing and the reference is
// given back once.
SystemLibrary::SystemLibrary(SystemLibrary&& other) noexcept
    : loader_(other.loader_), fileName_(other.fileName_), module_(std::exchange(other.module_, nullptr)) {}

SystemLibrary& SystemLibrary::operator=(SystemLibrary&& other) noexcept {
    if (this != &other) {
        // The reference held so far must go back through the loader that gave it, so this comes
        // before loader_ is overwritten.
        if (module_) loader_->Free(module_);
        loader_ = other.loader_;
        fileName_ = other.fileName_;
        module_ = std::exchange(other.module_, nullptr);
    }
    return *this;
}

void* SystemLibrary::FindAddress(const char* exportName) const {
    // An empty library answers null without asking the loader, which makes Find return an empty
    // export.
    return module_ ? loader_->FindExport(module_, exportName) : nullptr;
}

LateBoundLibrary::LateBoundLibrary(LibraryLoader& loader, const wchar_t* fileName)
    : loader_(loader), fileName_(fileName) {}

void LateBoundLibrary::LoadToCall(const char* exportName) {
    if (library_) return;
    library_ = SystemLibrary::Load(loader_, fileName_);
    if (!library_) {
        throw Error(std::wstring(L"Cannot load ") + fileName_ + L" to call " + ExportText(exportName) + L".");
    }
}

void LateBoundLibrary::RaiseMissingExport(const char* exportName) const {
    throw Error(std::wstring(fileName_) + L" has no export " + ExportText(exportName) + L".");
}

}  // namespace platform
