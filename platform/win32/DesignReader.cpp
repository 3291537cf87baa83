/*
 * Turns a form design held in the program's resources into the form's settings and its live child
 * controls. LoadFormDesign parses the resource into a tree of design objects, ReadForm takes the
 * form's own values from the root, and ReadControls builds a control for each child. The FormArgs
 * from the second step feed the third, since they carry the scale, font and hint setting the
 * children fall back on. A property the design leaves out gets the default named where it is read,
 * but a missing resource, a wrong form class or an unknown control class raises Error.
 */
#include "platform/win32/DesignReader.h"

#include <algorithm>
#include <limits>

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Button.h"
#include "platform/win32/DesignValues.h"
#include "platform/win32/Form.h"
#include "platform/win32/ScreenDpi.h"
#include "platform/win32/Memo.h"
#include "platform/win32/WebLabel.h"

namespace platform {

namespace {

LabelLayout ReadLabelLayout(const DesignObject& design) {
    const std::string alignment = design.IdentifierOr("Alignment", "taLeftJustify");
    // An alignment other than the two tested here, misspelt ones included, reads as
    // left-justified.
    return {alignment == "taCenter"         ? TAlignment::taCenter
            : alignment == "taRightJustify" ? TAlignment::taRightJustify
                                            : TAlignment::taLeftJustify,
            design.BoolOr("WordWrap", false), design.BoolOr("AutoSize", true)};
}

// Breaks go between lines only, so "a" and "b" give "a\r\nb" with nothing after the last; a null
// list gives empty text.
std::wstring JoinLines(const DesignItemList* lines) {
    std::wstring text;
    for (std::size_t i = 0; lines && i < lines->size(); ++i) text += (i > 0 ? L"\r\n" : L"") + (*lines)[i];
    return text;
}

CreateArgs ReadCreateArgs(const DesignObject& design, const FormArgs& form) {
    const int left = form.scale(design.IntOr("Left", 0));
    const int top = form.scale(design.IntOr("Top", 0));
    CreateArgs args;
    args.name = design.name;
    args.text = design.TextOr("Caption", L"");
    // The size is scaled by itself and added to the scaled corner, so controls of equal design
    // width come out equally wide wherever they stand. Scaling the right edge instead could make
    // them differ by rounding.
    args.bounds = {left, top, left + form.scale(design.IntOr("Width", 0)), top + form.scale(design.IntOr("Height", 0))};
    args.anchors = ReadAnchors(design);
    args.enabled = design.BoolOr("Enabled", true);
    // With ParentFont true args.font stays empty, which makes the control use the form's Font
    // object rather than create its own.
    if (!design.BoolOr("ParentFont", true)) args.font = ReadFont(design, "Font", form.font, form.scale);
    const bool showHint = design.BoolOr("ParentShowHint", true) ? form.showHint : design.BoolOr("ShowHint", false);
    if (showHint) args.hint = design.TextOr("Hint", L"");
    return args;
}

std::unique_ptr<TControl> ReadControl(TForm& form, const FormArgs& formArgs, const DesignObject& design) {
    CreateArgs args = ReadCreateArgs(design, formArgs);
    const std::string& kind = design.className;
    if (kind == "TButton") {
        auto button = std::make_unique<TButton>(form, args, design.BoolOr("WordWrap", false));
        const std::string onClick = design.IdentifierOr("OnClick", "");
        // A button whose design names no handler keeps an empty OnClick.
        if (!onClick.empty()) button->OnClick = form.Handler(onClick);
        return button;
    }
    if (kind == "TLabel") return std::make_unique<TLabel>(form, args, ReadLabelLayout(design));
    if (kind == "TsWebLabel") {
        return std::make_unique<TsWebLabel>(form, args, ReadLabelLayout(design),
                                            ReadFont(design, "HoverFont", formArgs.font, formArgs.scale),
                                            design.TextOr("URL", L""), design.IntOr("ShowMode", SW_SHOWDEFAULT));
    }
    if (kind == "TsMemo") {
        // Replaces the text ReadCreateArgs took from Caption: a memo's content comes from its list
        // of lines.
        args.text = JoinLines(design.Get<DesignItemList>("Lines.Strings"));
        const std::string scrollBars = design.IdentifierOr("ScrollBars", "ssNone");
        // Stays empty unless the design switches the bound label on, so its other properties are
        // not read otherwise.
        std::optional<BoundLabelArgs> boundLabel;
        if (design.BoolOr("BoundLabel.Active", false)) {
            boundLabel = BoundLabelArgs{design.TextOr("BoundLabel.Caption", L""),
                                        ReadFont(design, "BoundLabel.Font", formArgs.font, formArgs.scale),
                                        formArgs.scale(design.IntOr("BoundLabel.Indent", 0))};
        }
        return std::make_unique<TsMemo>(form, args, scrollBars == "ssVertical" || scrollBars == "ssBoth", boundLabel);
    }
    throw Error(L"The form design names an unknown control class " + Widen(kind) + L".");
}

}  // namespace

DesignObject LoadFormDesign(const std::string& className) {
    std::wstring resourceName = Widen(className);
    // Converts the string in place, so "TMainForm" is looked up, and named in the error below, as
    // "TMAINFORM".
    CharUpperW(resourceName.data());
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, resourceName.c_str(), RT_RCDATA);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    // A failure at any of the three steps carries a null down to the one check below. The locked
    // data belongs to the loaded module and needs no release.
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr) throw Error(L"The design of the window " + resourceName + L" is missing from the program.");
    // The resource has no terminator to rely on, so its size bounds the view the parser gets.
    DesignObject design =
        ParseFormDesign(std::string_view(static_cast<const char*>(data), SizeofResource(module, resource)));
    // The resource's name and the class written inside it are separate; this catches a design
    // stored under another form's name.
    if (design.className != className) {
        throw Error(L"The design describes " + Widen(design.className) + L", not " + Widen(className) + L".");
    }
    return design;
}

FormArgs ReadForm(const DesignObject& design, bool applicationShowsHints) {
    FormArgs form;
    // Has to be settled first, because the position, client size and font below all pass through
    // it. A design with Scaled off is fitted to the default density instead of the screen's.
    form.scale = {design.BoolOr("Scaled", true) ? ScreenPixelsPerInch() : kDefaultPixelsPerInch,
                  design.IntOr("PixelsPerInch", kDefaultPixelsPerInch)};
    form.caption = design.TextOr("Caption", L"");
    form.topLeft = {form.scale(design.IntOr("Left", 0)), form.scale(design.IntOr("Top", 0))};
    form.clientSize = {form.scale(design.IntOr("ClientWidth", 0)), form.scale(design.IntOr("ClientHeight", 0))};
    // Besides being the form's font, this is what ReadControls later passes as the base for
    // control, hover and bound-label fonts, so it must be read before any control is made.
    form.font = ReadFont(design, "Font", FontSpec{L"Tahoma", -11, GetSysColor(COLOR_WINDOWTEXT)}, form.scale);
    form.color = ReadColor(design.IdentifierOr("Color", "clBtnFace"));
    form.showHint = design.BoolOr("ShowHint", false) && applicationShowsHints;
    form.alphaBlend = design.BoolOr("AlphaBlend", false);
    // The cast keeps only the low eight bits, so the design must stay within 0 to 255; 256 would
    // turn into 0.
    form.alphaBlendValue = static_cast<BYTE>(design.IntOr("AlphaBlendValue", kOpaqueAlpha));
    const std::string position = design.IdentifierOr("Position", "poDesigned");
    // Both centring positions lead to the same flag; any other value leaves it false.
    form.centreOnFirstShow = position == "poMainFormCenter" || position == "poScreenCenter";
    form.onCreate = design.IdentifierOr("OnCreate", "");
    return form;
}

std::vector<std::unique_ptr<TControl>> ReadControls(TForm& form, const FormArgs& formArgs, const DesignObject& design) {
    // Tab moves through the controls in their z-order, and each new window goes below those made before it. Made
    // in tab order, with the controls outside it after them in design order, no control needs moving: a move
    // costs the system a round of messages.
    std::vector<std::pair<int, const DesignObject*>> creationOrder;
    for (const DesignObject& child : design.children) {
        const int position = child.IntOr("TabOrder", -1);
        // Controls without a tab order share the largest key, and the stable sort keeps them in
        // design order. Children with TabOrder 2, none and 0 are thus made in the order 0, 2,
        // none. The pointers refer into design.children, which must not change while they are in
        // use.
        creationOrder.emplace_back(position >= 0 ? position : std::numeric_limits<int>::max(), &child);
    }
    std::stable_sort(creationOrder.begin(), creationOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::unique_ptr<TControl>> controls;
    // The result is in creation order, not design order. If one control raises, the vector
    // destroys those already made on the way out.
    for (const auto& [position, child] : creationOrder) controls.push_back(ReadControl(form, formArgs, *child));
    // A separate pass, because windows made in DesignLoaded must come after every window of the
    // design to lie below them and leave the tab order alone.
    for (const auto& control : controls) control->DesignLoaded();
    return controls;
}

}  // namespace platform
