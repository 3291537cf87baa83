#pragma once

#include <string>
#include <vector>

namespace bench {

// A file in the temporary folder, by name.
std::wstring TemporaryPath(const wchar_t* name);

// One row of a CSV the program wrote: the composition column and fade_ms.
struct CsvFade {
    bool compositionOn;
    double milliseconds;
};
std::vector<CsvFade> ReadCsvFades(const std::wstring& path);

std::vector<double> MillisecondsOf(const std::vector<CsvFade>& fades);

}  // namespace bench
