// Vitrolux.exe must load on Windows XP: its PE header asks for no newer system, and it imports nothing that XP
// lacks. Anything newer (dwmapi, task dialogs) is looked up at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

// Reads the built Vitrolux.exe as plain bytes, without loading or starting it, and checks its
// header versions and import list. PeFile's constructor reads the whole file and records where the
// headers lie; Imports() then walks the import directory, going through FileOffset and String to
// turn load addresses into positions in those bytes. Every test makes its own PeFile from
// VitroluxPath(), so no state passes between them. A file that cannot be read or parsed throws
// std::runtime_error, which GoogleTest reports as a failure of that test.
struct Import {
    std::string library;   // lower case
    std::string function;  // "#<ordinal>" for an import by ordinal
};

class PeFile {
public:
    explicit PeFile(const std::wstring& path) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + ToUtf8(path));
        bytes_.resize(GetFileSize(file, nullptr));
        DWORD read = 0;
        const BOOL ok = ReadFile(file, bytes_.data(), static_cast<DWORD>(bytes_.size()), &read, nullptr);
        CloseHandle(file);
        // A short read counts as a failure too, since the buffer was sized for the whole file and
        // its tail would be zeros that parse as terminators.
        if (!ok || read != bytes_.size()) throw std::runtime_error("cannot read " + ToUtf8(path));

        // The DOS header at offset 0 tells where the NT headers start: a four-byte signature, the
        // file header, then the optional header. With e_lfanew 0x80 the file header is at 0x84
        // and, being 20 bytes long, puts the optional header at 0x98.
        const auto ntOffset = At<IMAGE_DOS_HEADER>(0).e_lfanew;
        if (At<DWORD>(ntOffset) != IMAGE_NT_SIGNATURE) throw std::runtime_error("not a PE file");
        fileHeader_ = At<IMAGE_FILE_HEADER>(ntOffset + sizeof(DWORD));
        optionalOffset_ = ntOffset + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER);
        // The magic is the first word of both optional header layouts, so it can be read before
        // the layout is known.
        is64_ = At<WORD>(optionalOffset_) == IMAGE_NT_OPTIONAL_HDR64_MAGIC;
    }

    // Fields that sit at the same place in the 32- and 64-bit optional headers.
    const IMAGE_OPTIONAL_HEADER32& Header32Prefix() const { return At<IMAGE_OPTIONAL_HEADER32>(optionalOffset_); }

    // Returns one entry per imported function, library by library, in file order. Only the
    // ordinary import directory is read, so delay-loaded imports do not appear here.
    std::vector<Import> Imports() const {
        // The data directories follow fields that are wider in the 64-bit header, so they need the
        // header type that matches the file.
        const IMAGE_DATA_DIRECTORY directory =
            is64_ ? At<IMAGE_OPTIONAL_HEADER64>(optionalOffset_).DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT]
                  : Header32Prefix().DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        std::vector<Import> imports;
        for (size_t offset = FileOffset(directory.VirtualAddress);; offset += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            const auto& descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(offset);
            // The descriptor table carries no count; an entry without a name ends it.
            if (descriptor.Name == 0) break;
            std::string library = String(descriptor.Name);
            std::transform(library.begin(), library.end(), library.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The original thunks keep the names even in a bound file, where the first thunks may
            // already hold addresses. Some linkers leave the original field zero, and then only
            // the first thunks remain.
            const DWORD thunks = descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk : descriptor.FirstThunk;
            const size_t thunkSize = is64_ ? 8 : 4;
            for (size_t thunk = FileOffset(thunks);; thunk += thunkSize) {
                const ULONGLONG value = is64_ ? At<ULONGLONG>(thunk) : At<DWORD>(thunk);
                if (value == 0) break;
                const ULONGLONG ordinalFlag = is64_ ? IMAGE_ORDINAL_FLAG64 : IMAGE_ORDINAL_FLAG32;
                // The top bit marks an import by ordinal, whose number is the low 16 bits:
                // 0x80000011 gives "#17". Otherwise the value is the address of a two-byte hint
                // followed by the name, and the hint is skipped.
                imports.push_back({library, value & ordinalFlag
                                                ? "#" + std::to_string(value & 0xFFFF)
                                                : String(static_cast<DWORD>(value) + sizeof(WORD))});
            }
        }
        return imports;
    }

private:
    template <typename T>
    const T& At(size_t offset) const {
        // Offsets come from the file itself, so a truncated one ends in an exception rather than a
        // read past the buffer: a 40-byte file already fails on the 64-byte DOS header.
        if (offset + sizeof(T) > bytes_.size()) throw std::runtime_error("PE file cut short");
        return *reinterpret_cast<const T*>(bytes_.data() + offset);
    }

    // Sections lie at other distances in the file than in memory. For a section at address 0x3000
    // with its data at 0x1800, address 0x3010 becomes offset 0x1810. The section table starts
    // right after the optional header, whose size is taken from the file header.
    size_t FileOffset(DWORD rva) const {
        const size_t sections = optionalOffset_ + fileHeader_.SizeOfOptionalHeader;
        for (WORD i = 0; i < fileHeader_.NumberOfSections; ++i) {
            const auto& section = At<IMAGE_SECTION_HEADER>(sections + i * sizeof(IMAGE_SECTION_HEADER));
            const DWORD size = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
            if (rva >= section.VirtualAddress && rva < section.VirtualAddress + size) {
                return rva - section.VirtualAddress + section.PointerToRawData;
            }
        }
        throw std::runtime_error("address outside every section");
    }

    std::string String(DWORD rva) const {
        const size_t offset = FileOffset(rva);
        const char* begin = bytes_.data() + offset;
        // The length is bounded by the end of the buffer, in case a name lacks its terminating
        // zero.
        return std::string(begin, strnlen(begin, bytes_.size() - offset));
    }

    std::vector<char> bytes_;
    IMAGE_FILE_HEADER fileHeader_{};
    size_t optionalOffset_ = 0;
    bool is64_ = false;
};

TEST(ImportTable, HeaderAsksForNoSystemNewerThanXp) {
    const auto& header = PeFile(VitroluxPath()).Header32Prefix();
    EXPECT_EQ(header.MajorSubsystemVersion, 5);
    EXPECT_LE(header.MinorSubsystemVersion, 2);
    EXPECT_EQ(header.MajorOperatingSystemVersion, 5);
    EXPECT_LE(header.MinorOperatingSystemVersion, 2);
}

TEST(ImportTable, NamesOnlyLibrariesThatXpShips) {
    // Entries must be in lower case, because Imports() lowers the library names before they are
    // compared.
    const std::set<std::string> allowed = {"kernel32.dll", "user32.dll",   "gdi32.dll", "comctl32.dll",
                                           "uxtheme.dll",  "advapi32.dll", "msvcrt.dll"};
    std::set<std::string> libraries;
    for (const auto& import : PeFile(VitroluxPath()).Imports()) libraries.insert(import.library);
    EXPECT_FALSE(libraries.contains("dwmapi.dll"));
    // The shell library is loaded when a link first opens, so that a start does not map it.
    EXPECT_FALSE(libraries.contains("shell32.dll"));
    for (const auto& library : libraries) EXPECT_TRUE(allowed.contains(library)) << library;
}

// Vista-and-later functions that MinGW's static C and C++ run times or careless code could pull in.
struct NewerThanXp {
    const char* name;
    bool wholeName;  // otherwise any function whose name contains it
};

// A partial name covers a family: "RegGetValue" catches both RegGetValueA and RegGetValueW,
// neither of which would equal it as a whole name.
const NewerThanXp kNewerThanXp[] = {
    {"GetTickCount64", true},          {"SRWLock", false},
    {"ConditionVariable", false},      {"InitOnce", false},
    {"GetSystemTimePreciseAsFileTime", true}, {"FlsAlloc", true},
    {"FlsFree", true},                 {"FlsGetValue", true},
    {"FlsSetValue", true},             {"LCMapStringEx", true},
    {"CompareStringEx", true},         {"GetLocaleInfoEx", true},
    {"GetUserDefaultLocaleName", true}, {"LocaleNameToLCID", true},
    {"LCIDToLocaleName", true},        {"GetDateFormatEx", true},
    {"GetTimeFormatEx", true},         {"GetNumberFormatEx", true},
    {"EnumSystemLocalesEx", true},     {"IsValidLocaleName", true},
    {"InitializeCriticalSectionEx", true}, {"CreateEventExW", true},
    {"CreateMutexExW", true},          {"CreateSemaphoreExW", true},
    {"GetFileInformationByHandleEx", true}, {"SetFileInformationByHandle", true},
    {"GetFinalPathNameByHandleW", true}, {"CreateSymbolicLinkW", true},
    {"GetCurrentProcessorNumber", true}, {"QueryFullProcessImageNameW", true},
    {"SetThreadStackGuarantee", true}, {"GetThreadId", true},
    {"GetErrorMode", true},            {"RaiseFailFastException", true},
    {"RegGetValue", false},            {"TaskDialog", false},
    {"Dwm", false},                    {"SetProcessDPIAware", true},
    {"ChangeWindowMessageFilter", false},
};

TEST(ImportTable, ImportsNoFunctionNewerThanXp) {
    for (const auto& import : PeFile(VitroluxPath()).Imports()) {
        // An import by ordinal has no name to look up in the table, so it would pass unnoticed if
        // it were not refused here.
        EXPECT_NE(import.function[0], '#') << import.library << " " << import.function << ": imported by ordinal";
        for (const auto& newer : kNewerThanXp) {
            const bool match = newer.wholeName ? import.function == newer.name
                                               : import.function.find(newer.name) != std::string::npos;
            EXPECT_FALSE(match) << import.library << " " << import.function << " is newer than XP";
        }
    }
}

}  // namespace
}  // namespace e2e
