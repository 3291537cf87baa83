#include "platform/win32/Label.h"

#include "platform/win32/Application.h"
#include "platform/win32/Form.h"
#include "platform/win32/LastError.h"

namespace platform {

namespace {

UINT AlignmentFrom(const DesignObject& design) {
    const std::string alignment = design.IdentifierOr("Alignment", "taLeftJustify");
    if (alignment == "taCenter") return DT_CENTER;
    if (alignment == "taRightJustify") return DT_RIGHT;
    return DT_LEFT;
}

void RegisterLabelClass(const wchar_t* windowClass, WNDPROC procedure) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, windowClass, &wc)) return;
    wc = {};
    wc.cbSize = sizeof wc;
    // Double-clicks arrive as their own message, so a link opens once per double-click.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = windowClass;
    if (!RegisterClassExW(&wc)) throw LastError(L"RegisterClassExW");
}

}  // namespace

TLabel::TLabel(TForm& owner, const DesignObject& design, const DesignScale& scale)
    : TLabel(owner, design, scale, L"TLabel") {}

TLabel::TLabel(TForm& owner, const DesignObject& design, const DesignScale& scale, const wchar_t* windowClass)
    : TControl(owner, design, scale), alignment_(AlignmentFrom(design)), wordWrap_(design.BoolOr("WordWrap", false)),
      autoSize_(design.BoolOr("AutoSize", true)) {
    const FontSpec parentFont = owner.FontSpecification();
    font_ = Font(design.BoolOr("ParentFont", true) ? parentFont : DesignFont(design, "Font", parentFont, scale));
    Create(windowClass, design.TextOr("Caption", L""));
    FinishCreate(&design);
}

TLabel::TLabel(TForm& owner, std::string name, POINT topLeft, const std::wstring& caption, const FontSpec& font)
    : TControl(owner, std::move(name), RECT{topLeft.x, topLeft.y, topLeft.x, topLeft.y}), font_(font) {
    Create(L"TLabel", caption);
    FinishCreate(nullptr);
}

void TLabel::Create(const wchar_t* windowClass, const std::wstring& caption) {
    RegisterLabelClass(windowClass, WindowProc);
    Attach(CreateWindowExW(0, windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE, designBounds_.left,
                           designBounds_.top, designBounds_.right - designBounds_.left,
                           designBounds_.bottom - designBounds_.top, Owner().Handle(), nullptr,
                           GetModuleHandleW(nullptr), nullptr));
    AdjustSize();
}

UINT TLabel::DrawFlags() const { return alignment_ | (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE); }

void TLabel::AdjustSize() {
    if (!autoSize_) return;
    const std::wstring text = Caption();
    RECT bounds = BoundsRect();
    RECT measured{0, 0, wordWrap_ ? bounds.right - bounds.left : 0, 0};
    HDC dc = GetDC(Handle());
    HGDIOBJ previous = SelectObject(dc, ActiveFont().Handle());
    // An empty text still takes one line's height.
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &measured, DrawFlags() | DT_CALCRECT);
    SelectObject(dc, previous);
    ReleaseDC(Handle(), dc);
    if (text.empty()) measured.right = 0;
    // A label anchored only to the right or bottom grows away from that edge.
    if (!wordWrap_) {
        if ((Anchors() & akRight) && !(Anchors() & akLeft)) {
            bounds.left = bounds.right - measured.right;
        } else {
            bounds.right = bounds.left + measured.right;
        }
    }
    if ((Anchors() & akBottom) && !(Anchors() & akTop)) {
        bounds.top = bounds.bottom - measured.bottom;
    } else {
        bounds.bottom = bounds.top + measured.bottom;
    }
    SetBounds(bounds);
}

void TLabel::Repaint() {
    InvalidateRect(Handle(), nullptr, TRUE);
    UpdateWindow(Handle());
}

void TLabel::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Handle(), &paint);
    RECT client{};
    GetClientRect(Handle(), &client);
    SetDCBrushColor(dc, Owner().Color());
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const std::wstring text = Caption();
    HGDIOBJ previous = SelectObject(dc, ActiveFont().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(Handle()) ? ActiveFont().Color() : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), -1, &client, DrawFlags());
    SelectObject(dc, previous);
    EndPaint(Handle(), &paint);
}

LRESULT TLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(ActiveFont().Handle());
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcW(Handle(), message, wParam, lParam);
            AdjustSize();
            Repaint();
            return result;
        }
        default:
            return DefWindowProcW(Handle(), message, wParam, lParam);
    }
}

LRESULT CALLBACK TLabel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* label = dynamic_cast<TLabel*>(TControl::FromHandle(window));
    if (label == nullptr || label->Handle() != window) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return label->HandleMessage(message, wParam, lParam);
    } catch (...) {
        Application->HandleException(std::current_exception());
        return 0;
    }
}

}  // namespace platform
