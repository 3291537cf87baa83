#pragma once
#include <span>
#include <string>
#include <string_view>

#include "timing/FadeRecord.h"

namespace reports {

// The fades kept since start-up as CSV (RFC 4180, CR LF after every row, the header included), UTF-8, one row
// a fade numbered from 1 in `run`. Times are milliseconds with three decimals and a point whatever the
// regional settings, so a spreadsheet anywhere reads the same numbers. `windowsVersion` is UTF-8,
// "major.minor.build". After the steps, unit and seed are 0 for a fade of no comparison; first_after_switch is 1
// for a fade that composition was switched just before, block_length the comparison's (0 outside one), and
// counted 0 for a settling fade that no figure counts. Then the audio probe's periods, missed periods, worst and
// 99th-percentile lateness in milliseconds, empty where it did not run, and the buffer's samples and rate.
std::string ResultsCsv(std::span<const timing::FadeRecord> fades, std::string_view windowsVersion);

}  // namespace reports
