#pragma once

#include <string>

namespace bench {

struct Options {
    int runs;          // interleaved runs of each program (fade, startup)
    int soakRuns;      // "Run Test" confirmations in one process
    int clicks;        // clicks of the composition switch in one process
    std::string i686Exe;  // Unix path of the i686 Vitrolux.exe whose size to report; empty: none
};

// One measurement of the bench command: prints its figures and says whether its goal was met.
struct Measurement {
    const char* name;
    bool (*run)(const Options& options);
};

}  // namespace bench
