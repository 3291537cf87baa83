#include "bench/SizeMeasurement.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/RawProcess.h"
#include "tests/e2e/Harness.h"

namespace bench {
namespace {

// No larger than the file was when issue 33 set the start-up goals.
constexpr unsigned long long kGoalBytes = 387'584;

struct ExeFile {
    unsigned long long bytes;
    bool stripped;  // the COFF header points to no symbol table
};

std::optional<ExeFile> ReadExe(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    LARGE_INTEGER size{};
    IMAGE_DOS_HEADER dos{};
    IMAGE_FILE_HEADER coff{};
    DWORD signature = 0;
    DWORD read = 0;
    LARGE_INTEGER at{};
    // Order matters: after the seek to e_lfanew, each read starts where the last one ended, so the
    // COFF header follows the four signature bytes. The first failure stops the chain, and the
    // comma expression sets the offset just before the seek uses it.
    const bool ok = GetFileSizeEx(file, &size) && ReadFile(file, &dos, sizeof dos, &read, nullptr) &&
                    read == sizeof dos && dos.e_magic == IMAGE_DOS_SIGNATURE &&
                    (at.QuadPart = dos.e_lfanew, SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) &&
                    ReadFile(file, &signature, sizeof signature, &read, nullptr) &&
                    signature == IMAGE_NT_SIGNATURE && ReadFile(file, &coff, sizeof coff, &read, nullptr) &&
                    read == sizeof coff;
    // Reached on success and failure alike, because the checks above end in one value instead of
    // returning early.
    CloseHandle(file);
    if (!ok) return std::nullopt;
    return ExeFile{static_cast<unsigned long long>(size.QuadPart),
                   coff.PointerToSymbolTable == 0 && coff.NumberOfSymbols == 0};
}

void PrintSize(const char* what, const ExeFile& exe) {
    std::printf("  %s: %llu bytes (%.1f KB)%s\n", what, exe.bytes, exe.bytes / 1024.0,
                exe.stripped ? ", stripped" : ", NOT stripped");
}

}  // namespace

bool MeasureSize(const Options& options) {
    std::printf("size: Vitrolux.exe as built (MinSizeRel, linked stripped)\n");
    const std::optional<ExeFile> x64 = ReadExe(e2e::VitroluxPath());
    if (!x64) {
        std::printf("size: the x86_64 Vitrolux.exe cannot be read\n");
        return false;
    }
    PrintSize("x86_64", *x64);
    if (!options.i686Exe.empty()) {
        if (const std::optional<ExeFile> x86 = ReadExe(e2e::WindowsPath(options.i686Exe))) {
            PrintSize("i686  ", *x86);
        } else {
            std::printf("  i686: %s cannot be read\n", options.i686Exe.c_str());
        }
    }
    // A file of exactly 262144 bytes still passes; an unstripped one misses at any size.
    const bool met = x64->stripped && x64->bytes <= kGoalBytes;
    std::printf("  stripped x86_64 size %llu bytes (goal <= %llu): %s\n", x64->bytes, kGoalBytes,
                met ? "PASS" : "MISS");
    return met;
}

}  // namespace bench
