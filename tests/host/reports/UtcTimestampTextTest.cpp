/*
 * Checks the conversion of signed milliseconds since 1970 to UTC text against a table of calendar
 * edges.
 */
#include <gtest/gtest.h>

#include "reports/UtcTimestampText.h"

namespace {

TEST(UtcTimestampTextTest, CivilDateAndTimeFromMillisecondsSince1970) {
    const struct {
        // Negative counts must round down, so -1 falls on the last millisecond of 1969. The two
        // 2100 rows are one millisecond apart yet go from 28 February to 1 March, because 2100 is
        // no leap year while 2000 is.
        std::int64_t milliseconds;
        const char* expected;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
        {1797333451042, "2026-12-15T11:17:31.042Z"},
        {1709208000000, "2024-02-29T12:00:00.000Z"},
        {951868799999, "2000-02-29T23:59:59.999Z"},
        {4107542399999, "2100-02-28T23:59:59.999Z"},
        {4107542400000, "2100-03-01T00:00:00.000Z"},
        {1767225599999, "2025-12-31T23:59:59.999Z"},
        {1767225600000, "2026-01-01T00:00:00.000Z"},
        {-11644473600000, "1601-01-01T00:00:00.000Z"},
        {253402300799999, "9999-12-31T23:59:59.999Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(reports::UtcTimestampText(c.milliseconds), c.expected);
    }
}

}  // namespace
