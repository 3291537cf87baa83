#pragma once
#include <cstdint>
#include <optional>

namespace platform {

struct OsVersionInfo {
    std::uint32_t platformId = 0;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
};

// Seam over GetVersionExW (an OSVERSIONINFOW of size 276); nullopt when the call fails.
class OsVersionSource {
public:
    virtual ~OsVersionSource() = default;
    virtual std::optional<OsVersionInfo> Query() = 0;
};

// The run time's version numbers: read once at start-up, 0 when the query fails.
struct OsVersionNumbers {
    std::int32_t major = 0;
    std::int32_t minor = 0;
};

OsVersionNumbers ReadOsVersionNumbers(OsVersionSource& source);

#ifdef _WIN32
OsVersionSource& SystemOsVersionSource();
#endif

}  // namespace platform
