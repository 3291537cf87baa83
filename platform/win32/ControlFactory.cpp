/*
 * Turns one object of a form design into a live control, chosen by its class name. The match is
 * exact, including case, and an unknown name raises Error, so callers do not get a null pointer
 * for it.
 */
#include "platform/win32/ControlFactory.h"

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Button.h"
#include "platform/win32/Label.h"
#include "platform/win32/Memo.h"
#include "platform/win32/WebLabel.h"

namespace platform {

std::unique_ptr<TControl> CreateControl(TForm& owner, const DesignObject& design, const DesignScale& scale) {
    const std::string& kind = design.className;
    if (kind == "TButton") return std::make_unique<TButton>(owner, design, scale);
    if (kind == "TLabel") return std::make_unique<TLabel>(owner, design, scale);
    if (kind == "TsWebLabel") return std::make_unique<TsWebLabel>(owner, design, scale);
    if (kind == "TsMemo") return std::make_unique<TsMemo>(owner, design, scale);
    throw Error(L"The form design names an unknown control class " + Widen(kind) + L".");
}

}  // namespace platform
