#pragma once
#include <functional>

#include "platform/win32/Control.h"

namespace platform {

// A push button over the system's "Button" control.
class TButton : public TControl {
public:
    TButton(TForm& owner, const DesignObject& design, const DesignScale& scale);

    std::function<void()> OnClick;
    void HandleCommand(WORD notification) override;

private:
    Font font_;
};

}  // namespace platform
