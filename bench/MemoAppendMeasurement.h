#pragma once

#include "bench/Measurement.h"

namespace bench {

// The program's append of one item to a memo that holds 1 MB and 10 MB of user text, against RawMemo's
// EM_SETSEL + EM_REPLACESEL on a bare edit control holding the same text. Goal: the median ratio at most 1.10.
// With an earlier build of the program, its appends are timed beside them and must stay within noise of its.
bool MeasureMemoAppend(const Options& options);

}  // namespace bench
