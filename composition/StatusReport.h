#pragma once
#include <string>

#include "composition/CompositionService.h"

namespace composition {

struct StatusReport {
    std::wstring statusText;
    bool disableSwitch = false;
};

// The start-up line naming the system and its composition state. An error from the composition query
// goes on to the caller.
StatusReport BuildStatusReport(CompositionService& composition);

}  // namespace composition
