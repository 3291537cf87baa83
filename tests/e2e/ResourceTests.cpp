// The resources that Vitrolux.exe carries, read the way Windows reads them.
#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

const WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Shared by the tests that look at single resources. Each test gets its own fixture object, so the
// module is opened and released once per test.
class Resources : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests use module_ without
    // checking it. TearDown still runs in that case, hence its null check.
    void SetUp() override { ASSERT_NE(module_, nullptr) << "cannot open " << ToUtf8(VitroluxPath()); }
    void TearDown() override {
        if (module_) FreeLibrary(module_);
    }

    // Returns a view into the mapped module, not a copy, so it must not outlive the FreeLibrary in
    // TearDown. Pass only a handle that was found; the tests assert that first.
    std::string_view Data(HRSRC resource) const {
        return {static_cast<const char*>(LockResource(LoadResource(module_, resource))),
                SizeofResource(module_, resource)};
    }

    // Opened while the fixture is constructed, before SetUp. As a data file the program is only
    // mapped: none of its code runs and its imports are not resolved.
    HMODULE module_ = LoadLibraryExW(VitroluxPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
};

// The value of one attribute of the first element that starts with `elementStart` and contains `marker`.
std::string Attribute(std::string_view xml, std::string_view elementStart, std::string_view marker,
                      std::string_view attribute) {
    // A plain text scan, not an XML parser: an element ends at the first '>', even one inside a
    // quoted value. An empty marker matches the first element.
    for (size_t at = xml.find(elementStart); at != std::string_view::npos; at = xml.find(elementStart, at + 1)) {
        const std::string_view element = xml.substr(at, xml.find('>', at) - at);
        if (element.find(marker) == std::string_view::npos) continue;
        // The leading space keeps a name from matching the tail of a longer one, as "type" would
        // in "subtype". An attribute after a line break or in single quotes therefore counts as
        // absent.
        const std::string key = " " + std::string(attribute) + "=\"";
        const size_t value = element.find(key);
        // The two failure texts differ so that a failed comparison shows whether the attribute or
        // the whole element was missing.
        if (value == std::string_view::npos) return "<absent>";
        const size_t begin = value + key.size();
        return std::string(element.substr(begin, element.find('"', begin) - begin));
    }
    return "<no element>";
}

TEST_F(Resources, ManifestAsksForCommonControls6AsInvokerAndDeclaresVistaTo8Only) {
    HRSRC resource = FindResourceExW(module_, RT_MANIFEST, MAKEINTRESOURCEW(1), kUsEnglish);
    ASSERT_NE(resource, nullptr);
    const std::string_view manifest = Data(resource);

    // With the empty marker these four checks read the first identity in the text, so the
    // program's own must stand before that of the common controls.
    EXPECT_EQ(Attribute(manifest, "<assemblyIdentity", "", "type"), "win32");
    EXPECT_EQ(Attribute(manifest, "<assemblyIdentity", "", "processorArchitecture"), "*");
    EXPECT_NE(Attribute(manifest, "<assemblyIdentity", "", "name"), "<absent>");
    EXPECT_NE(Attribute(manifest, "<assemblyIdentity", "", "version"), "<absent>");

    const std::string_view controls = "Microsoft.Windows.Common-Controls";
    EXPECT_EQ(Attribute(manifest, "<assemblyIdentity", controls, "version"), "6.0.0.0");
    EXPECT_EQ(Attribute(manifest, "<assemblyIdentity", controls, "type"), "win32");
    EXPECT_EQ(Attribute(manifest, "<assemblyIdentity", controls, "language"), "*");
    EXPECT_EQ(Attribute(manifest, "<assemblyIdentity", controls, "processorArchitecture"), "*");
    EXPECT_EQ(Attribute(manifest, "<assemblyIdentity", controls, "publicKeyToken"), "6595b64144ccf1df");

    EXPECT_EQ(Attribute(manifest, "<requestedExecutionLevel", "", "level"), "asInvoker");
    EXPECT_EQ(Attribute(manifest, "<requestedExecutionLevel", "", "uiAccess"), "false");

    std::set<std::string> supported;
    // Each round cuts the text at the element found, so Attribute reads that element's own Id. An
    // element without one adds "<absent>" to the set and fails the comparison below.
    for (size_t at = manifest.find("<supportedOS"); at != std::string_view::npos;
         at = manifest.find("<supportedOS", at + 1)) {
        supported.insert(Attribute(manifest.substr(at), "<supportedOS", "", "Id"));
    }
    const std::set<std::string> vistaTo8 = {"{e2011457-1546-43c5-a5fe-008deee3d3f0}",
                                            "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                                            "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"};
    // Comparing whole sets catches an extra entry as well as a missing one; order and repeats do
    // not matter.
    EXPECT_EQ(supported, vistaTo8);

    // Searches the raw text, so the word fails the test wherever it stands, even in a comment or a
    // longer name.
    EXPECT_EQ(manifest.find("dpiAware"), std::string_view::npos);
}

// Holds the version resource in memory; the lookups by name in the tests read from this copy.
class VersionBlock : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring path = VitroluxPath();
        // The size is 0 when the file has no version data or cannot be read, which leaves the
        // block empty for the next assertion to catch.
        block_.resize(GetFileVersionInfoSizeW(path.c_str(), nullptr));
        ASSERT_FALSE(block_.empty());
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block_.size()), block_.data()));
    }

    // Null if the entry is missing; an empty text is an entry that is present and empty.
    std::optional<std::wstring> String(const std::wstring& name) {
        void* value = nullptr;
        UINT length = 0;
        // The table's name is the language 0x0409 followed by the code page 0x04E4, the same pair
        // that the Translation test expects.
        const std::wstring path = L"\\StringFileInfo\\040904E4\\" + name;
        if (!VerQueryValueW(block_.data(), path.c_str(), &value, &length)) return std::nullopt;
        const auto* text = static_cast<const wchar_t*>(value);
        // The reported length may include the terminator, so the text is cut at the first null
        // within it. Copying frees the result from block_.
        return std::wstring(text, wcsnlen(text, length));
    }

    // VerQueryValueW hands out pointers into this buffer, so it must not be resized after SetUp.
    std::vector<char> block_;
};

TEST_F(VersionBlock, FixedPartNamesVersion1000OfAWindowsApplication) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    // The high word is the major number and the low word the minor one: 0x00010000 is 1.0, and
    // with a zero LS part the version is 1.0.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionBlock, IsUsEnglishWithCodePage1252) {
    HMODULE module = LoadLibraryExW(VitroluxPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    // Checks the language the resource is filed under, which is separate from the Translation
    // entry inside it. EXPECT rather than ASSERT, so a failure still reaches FreeLibrary.
    EXPECT_NE(FindResourceExW(module, RT_VERSION, MAKEINTRESOURCEW(1), kUsEnglish), nullptr);
    FreeLibrary(module);

    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    // Exactly one language and code page pair; a second pair would make the value longer. 0x04E4
    // is 1252.
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 0x04E4);
}

TEST_F(VersionBlock, StringTableHoldsTheVersionsAndTheEmptyEntries) {
    const struct {
        const wchar_t* name;
        const wchar_t* value;  // null: the maker's text, which must not be empty
    } rows[] = {
        {L"FileVersion", L"1.0.0.0"},  {L"ProductVersion", L"1.0.x"}, {L"FileDescription", L""},
        {L"InternalName", L""},        {L"OriginalFilename", L""},    {L"ProductName", L""},
        {L"SpecialBuild", L""},        {L"CompanyName", nullptr},     {L"LegalCopyright", nullptr},
        {L"Comments", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(ToUtf8(row.name));
        const auto value = String(row.name);
        // A missing entry ends the test here, while a wrong text only records a failure and lets
        // the remaining rows run.
        ASSERT_TRUE(value.has_value()) << "entry missing";
        if (row.value) {
            EXPECT_EQ(*value, row.value);
        } else {
            EXPECT_FALSE(value->empty());
        }
    }
}

TEST_F(VersionBlock, LastCompiledTimeIsTheBuildTimeInUsFormat) {
    const auto text = String(L"LastCompiledTime");
    ASSERT_TRUE(text.has_value());
    // Month, day and hour carry no leading zero, minutes and seconds have two digits, and the
    // whole text must match.
    const std::wregex format(LR"(([1-9]|1[0-2])/([1-9]|[12][0-9]|3[01])/(\d{4}) ([1-9]|1[0-2]):([0-5]\d):([0-5]\d) (AM|PM))");
    std::wsmatch parts;
    ASSERT_TRUE(std::regex_match(*text, parts, format)) << ToUtf8(*text);

    SYSTEMTIME stamped{};
    stamped.wMonth = static_cast<WORD>(std::stoi(parts[1]));
    stamped.wDay = static_cast<WORD>(std::stoi(parts[2]));
    stamped.wYear = static_cast<WORD>(std::stoi(parts[3]));
    // The remainder turns hour 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM
    // gives 12 and 1 PM gives 13.
    stamped.wHour = static_cast<WORD>(std::stoi(parts[4]) % 12 + (parts[7] == L"PM" ? 12 : 0));
    stamped.wMinute = static_cast<WORD>(std::stoi(parts[5]));
    stamped.wSecond = static_cast<WORD>(std::stoi(parts[6]));
    FILETIME stampedTime{};
    // Also rejects days the pattern lets through, such as February 30.
    ASSERT_TRUE(SystemTimeToFileTime(&stamped, &stampedTime));

    WIN32_FILE_ATTRIBUTE_DATA file{};
    ASSERT_TRUE(GetFileAttributesExW(VitroluxPath().c_str(), GetFileExInfoStandard, &file));
    FILETIME linkedTime{};
    // The file system reports UTC but the stamp is local time, so the file's time is converted
    // before the two are subtracted.
    FileTimeToLocalFileTime(&file.ftLastWriteTime, &linkedTime);

    const auto ticks = [](FILETIME time) {
        return static_cast<long long>(ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart);
    };
    // Ticks are 100 ns. A positive result means the file was last written after the stamp; up to
    // ten minutes are accepted.
    const long long secondsBeforeLink = (ticks(linkedTime) - ticks(stampedTime)) / 10'000'000;
    EXPECT_GE(secondsBeforeLink, -1) << ToUtf8(*text);
    EXPECT_LE(secondsBeforeLink, 600) << ToUtf8(*text);
}

#pragma pack(push, 2)
// Mirrors the 14 bytes of an entry in the file. Without the 2-byte packing the DWORD would pad the
// struct to 16.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
// Packing also matters here: the entries start at offset 6, where default alignment would move
// them to 8. Only the first is declared, so check count before reading further.
struct GroupIcon {
    WORD reserved;
    WORD type;
    WORD count;
    GroupIconEntry entries[1];
};
#pragma pack(pop)

TEST_F(Resources, MainIconIsOne32x32ImageWhoseTransparencyComesFromTheMask) {
    HRSRC group = FindResourceW(module_, L"MAINICON", RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const auto* header = reinterpret_cast<const GroupIcon*>(Data(group).data());
    ASSERT_EQ(header->count, 1);
    const GroupIconEntry& entry = header->entries[0];
    EXPECT_EQ(entry.width, 32);
    EXPECT_EQ(entry.height, 32);
    EXPECT_EQ(entry.bitCount, 32);

    // The group only describes the image; the pixels are in a separate resource that the entry's
    // id names.
    HRSRC image = FindResourceW(module_, MAKEINTRESOURCEW(entry.id), RT_ICON);
    ASSERT_NE(image, nullptr);
    const std::string_view bytes = Data(image);
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
    EXPECT_EQ(info->biWidth, 32);
    EXPECT_EQ(info->biHeight, 64);  // colour rows and mask rows
    ASSERT_EQ(info->biBitCount, 32);
    // Colours take 4 bytes a pixel, 4096 in all. The mask has one bit a pixel, so 4 bytes a row
    // and 128 in all.
    const size_t colourBytes = 32 * 32 * 4, maskBytes = 32 * 4;
    ASSERT_EQ(bytes.size(), info->biSize + colourBytes + maskBytes);

    const std::string_view colours = bytes.substr(info->biSize, colourBytes);
    size_t nonZeroAlpha = 0;
    // Alpha is the fourth byte of each pixel. With all of them zero, the mask alone decides what
    // is transparent.
    for (size_t alpha = 3; alpha < colours.size(); alpha += 4) nonZeroAlpha += colours[alpha] != 0;
    EXPECT_EQ(nonZeroAlpha, 0u);

    const std::string_view mask = bytes.substr(info->biSize + colourBytes);
    size_t transparent = 0;
    // A set mask bit is a transparent pixel. Rows of 32 bits need no padding, so the count is
    // exact. The unsigned type is required by std::popcount.
    for (unsigned char maskByte : mask) transparent += std::popcount(maskByte);
    EXPECT_GT(transparent, 0u) << "the mask leaves nothing transparent";
    EXPECT_LT(transparent, 32u * 32u) << "the mask leaves nothing visible";
}

TEST_F(Resources, CarriesTheStoredDesignOfTheMainWindow) {
    HRSRC design = FindResourceW(module_, L"TFRMMAIN", RT_RCDATA);
    ASSERT_NE(design, nullptr);
    // The design must be stored in its text form, as the comparison starts at the very first byte.
    EXPECT_TRUE(Data(design).starts_with("object frmMain: TfrmMain")) << Data(design).substr(0, 40);
}

}  // namespace
}  // namespace e2e
