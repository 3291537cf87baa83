#include "composition/CompositionToggle.h"

namespace composition {

void ToggleComposition(CompositionService& composition, SwitchView& view) {
    // The request's result is ignored on purpose: the state read back is what gets reported.
    composition.DwmEnableComposition(composition.DesktopCompositionOn() ? platform::kDisableComposition
                                                                        : platform::kEnableComposition);
    // The two outcomes relabel the switch and report in opposite orders on purpose.
    if (composition.DesktopCompositionOn()) {
        const bool windows8 = composition.OSMajorVersion() == 6 && composition.OSMinorVersion() == 2;
        view.AddToMemo(windows8 ? L"Aero effects cannot be turned off in Windows8, Aero is ON\r\n"
                                : L"Aero turned ON\r\n");
        view.SetSwitchCaption(L"Turn Aero OFF");
    } else {
        view.SetSwitchCaption(L"Turn Aero ON");
        view.AddToMemo(L"Aero turned OFF\r\n");
    }
}

}  // namespace composition
