/*
 * A label that behaves as a link: mouse messages switch its hover state and open its URL, and the
 * accessibility overrides report the same state and use the same way of opening. The hover flag
 * picks the active font, so a change of it also adjusts the size and repaints.
 */
#include "platform/win32/WebLabel.h"

#include <oleacc.h>

#include "platform/win32/Application.h"
#include "platform/win32/Form.h"

namespace platform {

TsWebLabel::TsWebLabel(TForm& owner, const CreateArgs& args, const LabelLayout& layout, const FontSpec& hoverFont,
                       std::wstring url, int showMode)
    : TLabel(owner, args, layout, L"TsWebLabel"),
      hoverFont_(hoverFont),
      url_(std::move(url)),
      hint_(args.hint),
      showMode_(showMode),
      shell_(&SystemShell()) {}

const Font& TsWebLabel::ActiveFont() const { return hovered_ ? hoverFont_ : TLabel::ActiveFont(); }

void TsWebLabel::SetHovered(bool hovered) {
    if (hovered == hovered_) return;
    hovered_ = hovered;
    // The two fonts may measure differently, so the size is adjusted before the repaint.
    AdjustSize();
    Repaint();
}

void TsWebLabel::Open() {
    if (!url_.empty()) shell_->Open(Owner().Application().Handle(), url_, showMode_);
}

std::optional<long> TsWebLabel::AccessibleRole() const { return ROLE_SYSTEM_LINK; }

long TsWebLabel::AccessibleStateAdded() const {
    return STATE_SYSTEM_LINKED | (hovered_ ? STATE_SYSTEM_HOTTRACKED : 0);
}

std::optional<std::wstring> TsWebLabel::AccessibleDescription() const {
    if (hint_.empty()) return std::nullopt;
    return hint_;
}

bool TsWebLabel::DoAccessibleDefaultAction() {
    Open();
    return true;
}

LRESULT TsWebLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (!hovered_ && IsWindowEnabled(Handle())) {
                // The system sends WM_MOUSELEAVE only on request, and one delivery uses the
                // request up, so each new hover asks again.
                TRACKMOUSEEVENT track{};
                track.cbSize = sizeof track;
                track.dwFlags = TME_LEAVE;
                track.hwndTrack = Handle();
                TrackMouseEvent(&track);
                SetHovered(true);
            }
            return 0;
        case WM_MOUSELEAVE:
            SetHovered(false);
            return 0;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            // TRUE ends the handling of the message; the default procedure would put the class's
            // cursor back.
            return TRUE;
        case WM_LBUTTONDOWN:
            // Opens on the press; the second press of a double-click comes as WM_LBUTTONDBLCLK and opens nothing.
            Open();
            return 0;
        default:
            return TLabel::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace platform
