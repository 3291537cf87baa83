#pragma once
#include <memory>
#include <string_view>

#include "platform/win32/Control.h"
#include "platform/win32/Label.h"

namespace platform {

// A multi-line edit box with a caption label bound above its top-left corner. It sets no length limit of its
// own, wraps words, scrolls vertically only and stays editable.
class TsMemo : public TControl {
public:
    TsMemo(TForm& owner, const DesignObject& design, const DesignScale& scale);

    // Appends one item at the very end: see MemoAppend.h for where the line breaks go.
    void Add(std::wstring_view item);
    void Clear();
    std::wstring Text() const { return Caption(); }
    // Keeps the selection's start, selects `length` characters from there and scrolls the caret into view.
    void SetSelLength(int length);
    // Repaints at once.
    void Refresh();

    TLabel* BoundLabel() const { return boundLabel_.get(); }

private:
    bool TextIsEmptyOrEndsWithLineBreak() const;
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Font font_;
    WNDPROC editProc_ = nullptr;
    std::unique_ptr<TLabel> boundLabel_;
};

}  // namespace platform
