#pragma once

namespace bench {

struct Options {
    int runs;
};

// One measurement of the bench command: prints its figures and says whether its goal was met.
struct Measurement {
    const char* name;
    bool (*run)(const Options& options);
};

}  // namespace bench
