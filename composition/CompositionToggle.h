#pragma once
#include <string_view>

#include "composition/CompositionService.h"

namespace composition {

// What the composition switch's click touches on the window.
class SwitchView {
public:
    virtual ~SwitchView() = default;
    virtual void SetSwitchCaption(std::wstring_view caption) = 0;
    virtual void AddToMemo(std::wstring_view item) = 0;
};

// Asks the system to flip composition, then labels the switch and reports after the state found
// afterwards, not after the request. A missing dwmapi.dll or export raises before anything changes.
void ToggleComposition(CompositionService& composition, SwitchView& view);

}  // namespace composition
