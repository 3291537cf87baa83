#pragma once
#include <functional>

#include "platform/win32/Control.h"

namespace platform {

// A push button over the system's "Button" control.
class TButton : public TControl {
public:
    TButton(TForm& owner, const CreateArgs& args, bool wordWrap);

    std::function<void()> OnClick;
    void HandleCommand(WORD notification) override;
};

}  // namespace platform
