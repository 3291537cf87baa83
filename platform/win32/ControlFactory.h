#pragma once
#include <memory>

#include "platform/FormDesign.h"
#include "platform/win32/Control.h"

namespace platform {

// Creates the control a design object describes, by its class name.
std::unique_ptr<TControl> CreateControl(TForm& owner, const DesignObject& design, const DesignScale& scale);

}  // namespace platform
