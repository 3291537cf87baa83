#pragma once

#include <vector>

namespace bench {

// Reports this build against an earlier build of the program, measured in the same interleaved runs: the ratio of
// their medians, and the quartiles of the per-run ratios, which show the noise the ratio stands in. The figure is
// within noise when 1 lies between those quartiles. Both lists hold one value per run, in run order.
bool ReportAgainstEarlierBuild(const char* what, const char* unit, const std::vector<double>& current,
                               const std::vector<double>& earlier);

}  // namespace bench
