/*
 * Reduces a version query to its major and minor numbers, dropping platform and build.
 */
#include "platform/OsVersion.h"

namespace platform {

OsVersionNumbers ReadOsVersionNumbers(OsVersionSource& source) {
    const auto info = source.Query();
    if (!info) return {};
    return {static_cast<std::int32_t>(info->major), static_cast<std::int32_t>(info->minor)};
}

}  // namespace platform
