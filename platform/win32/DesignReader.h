#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/FormDesign.h"
#include "platform/Opacity.h"
#include "platform/win32/DesignValues.h"
#include "platform/win32/Font.h"

namespace platform {

class TControl;
class TForm;

// What a form's design says about the form itself, in pixels of this screen.
struct FormArgs {
    DesignScale scale;
    std::wstring caption;
    POINT topLeft{};
    SIZE clientSize{};
    FontSpec font;
    COLORREF color = 0;
    bool showHint = false;
    bool alphaBlend = false;
    BYTE alphaBlendValue = kOpaqueAlpha;
    bool centreOnFirstShow = false;
    std::string onCreate;  // the creation handler's name; empty when there is none
};

// The design of a form class: the RCDATA resource named after the class in upper case.
DesignObject LoadFormDesign(const std::string& className);
// Hints show where the design asks for them and the application allows them.
FormArgs ReadForm(const DesignObject& design, bool applicationShowsHints);
// Makes the controls the design lists on the form, in its order, with its tab order and its handlers bound.
std::vector<std::unique_ptr<TControl>> ReadControls(TForm& form, const FormArgs& formArgs, const DesignObject& design);

}  // namespace platform
