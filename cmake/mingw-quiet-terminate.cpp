// Linked into the MinGW build of the executable only. libstdc++'s default terminate handler prints the
// demangled type of the pending exception, which pulls its demangler and printf (about 90 KB) into every
// static executable. The crash reporter installs its own handler at start-up; before that, ending at once
// is all a terminate can do anyway.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
