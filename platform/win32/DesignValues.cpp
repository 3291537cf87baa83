/*
 * Converts the names and sets a design stores into Windows colours, font settings and anchor
 * flags. Unknown colour and anchor names throw an Error that quotes them, while properties that
 * are not stored fall back to a default or to the caller's value.
 */
#include "platform/win32/DesignValues.h"

#include <algorithm>
#include <utility>

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Control.h"

namespace platform {

namespace {

bool Contains(const DesignSet& set, std::string_view member) {
    return std::find(set.members.begin(), set.members.end(), member) != set.members.end();
}

}  // namespace

// System colours are looked up at the time of the call, so the result is a snapshot and does not
// follow a later change of the user's colours.
COLORREF ReadColor(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        int systemColor;  // -1: a fixed colour
        COLORREF fixed;
    } kColors[] = {
        {"clBtnFace", COLOR_BTNFACE, 0},       {"clWindowText", COLOR_WINDOWTEXT, 0},
        {"clWindow", COLOR_WINDOW, 0},         {"clBtnText", COLOR_BTNTEXT, 0},
        {"clNavy", -1, RGB(0, 0, 128)},        {"clBlack", -1, RGB(0, 0, 0)},
        {"clWhite", -1, RGB(255, 255, 255)},   {"clBlue", -1, RGB(0, 0, 255)},
    };
    for (const auto& color : kColors) {
        if (color.name == name) return color.systemColor < 0 ? color.fixed : GetSysColor(color.systemColor);
    }
    throw Error(L"Unknown colour in the form design: " + Widen(name));
}

// The font passed in supplies each value the design does not store.
FontSpec ReadFont(const DesignObject& design, const std::string& prefix, FontSpec font, const DesignScale& scale) {
    font.name = design.TextOr(prefix + ".Name", font.name);
    // Only a stored height is scaled; one inherited from the form's font is taken as it is, since
    // scaling it again would apply the factor twice.
    if (const int* height = design.Get<int>(prefix + ".Height")) font.height = scale(*height);
    if (const auto* color = design.Get<DesignIdentifier>(prefix + ".Color")) font.color = ReadColor(color->name);
    // A stored style replaces all four flags together, so an empty set turns off an inherited
    // bold.
    if (const DesignSet* style = design.Get<DesignSet>(prefix + ".Style")) {
        font.bold = Contains(*style, "fsBold");
        font.italic = Contains(*style, "fsItalic");
        font.underline = Contains(*style, "fsUnderline");
        font.strikeOut = Contains(*style, "fsStrikeOut");
    }
    return font;
}

// A missing set and an empty one differ: the first gives akLeft | akTop, the second 0.
unsigned ReadAnchors(const DesignObject& design) {
    const DesignSet* set = design.Get<DesignSet>("Anchors");
    if (set == nullptr) return akLeft | akTop;
    static constexpr std::pair<std::string_view, Anchor> kAnchors[] = {
        {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
    unsigned anchors = 0;
    for (const std::string& member : set->members) {
        const auto* found = std::find_if(std::begin(kAnchors), std::end(kAnchors),
                                         [&](const auto& anchor) { return anchor.first == member; });
        if (found == std::end(kAnchors)) throw Error(L"Unknown anchor in the form design: " + Widen(member));
        anchors |= found->second;
    }
    return anchors;
}

}  // namespace platform
