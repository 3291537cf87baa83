#pragma once

#include <string>

namespace bench {

struct Options {
    int runs;                // interleaved runs of each program (fade, startup), appends per memo size,
                             // chart openings; series pairs up to 7
    int soakRuns;            // "Run Test" confirmations in one process
    int clicks;              // clicks of the composition switch in one process
    std::string i686Exe;     // Unix path of the i686 Vitrolux.exe whose size to report; empty: none
    std::string earlierExe;  // Unix path of an earlier build's Vitrolux.exe to run beside this one; empty: none
};

// One measurement of the bench command: prints its figures and says whether its goal was met.
struct Measurement {
    const char* name;
    bool (*run)(const Options& options);
};

}  // namespace bench
