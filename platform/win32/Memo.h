#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "platform/win32/AccessibleControl.h"
#include "platform/win32/Control.h"
#include "platform/win32/Label.h"

namespace platform {

// The caption a memo binds above its top-left corner, its bottom edge `indent` pixels above the memo's top edge.
struct BoundLabelArgs {
    std::wstring caption;
    FontSpec font;
    int indent = 0;
};

// A multi-line edit box, optionally with a bound caption label. It sets no length limit of its own, wraps words,
// scrolls vertically only and stays editable. Its bound label's caption is its accessible name: the label is a
// window of its own class made after the memo, so the system's rule of naming an edit box by the static text
// before it finds nothing.
class TsMemo : public TControl, public AccessibleFacts {
public:
    TsMemo(TForm& owner, const CreateArgs& args, bool verticalScrollBar, const std::optional<BoundLabelArgs>& boundLabel);

    // Appends one item at the very end: see MemoAppend.h for where the line breaks go.
    void Add(std::wstring_view item);
    void Clear();
    std::wstring Text() const { return Caption(); }
    // Keeps the selection's start, selects `length` characters from there and scrolls the caret into view.
    void SetSelLength(int length);
    // Repaints at once.
    void Refresh();

    TLabel* BoundLabel() const { return boundLabel_.get(); }

    // Makes the bound label once the design's controls exist: it comes after them in the z-order, the order in
    // which a screen reader reads a window's controls.
    void DesignLoaded() override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<std::wstring> AccessibleName() const override;

private:
    bool TextIsEmptyOrEndsWithLineBreak() const;

    std::optional<CreateArgs> pendingLabel_;  // the bound label until the design's controls all exist
    std::unique_ptr<TLabel> boundLabel_;
    AccessibleControl accessible_{*this};
};

}  // namespace platform
