// Windows brought wholly onto the screen: a form's window, with the frame the window manager puts
// round it, is fitted into the work area of its monitor before it shows. A window manager frames
// a window only once it is shown, so the frame is assumed until then (the one last seen round a
// window of the program, else a usual one) and the fit runs again with the real frame when that
// differs.

#include "platform/forms/WindowFit_p.h"
#include "platform/forms/WindowPlacement.h"

#include "platform/forms/Forms.h"

#include <QMargins>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The frame last seen round a window of the program (empty until one was framed).
TRect& LastFrame() {
    static TRect frame;
    return frame;
}

bool IsNoFrame(const TRect& frame) {
    return frame.Left == 0 && frame.Top == 0 && frame.Right == 0 && frame.Bottom == 0;
}

// The window manager's frame of the form's window, once it has framed it.
bool KnownFrame(TCustomForm* form, TRect& frame) {
    return form->HandleAllocated() && KnownWindowFrame(*form->Handle(), frame);
}

bool Framed(const TCustomForm* form) {
    return form->Parent() == nullptr && form->BorderStyle() != bsNone;
}

TRect Outer(const TRect& bounds, const TRect& frame) {
    return Rect(bounds.Left - frame.Left, bounds.Top - frame.Top, bounds.Right + frame.Right,
                bounds.Bottom + frame.Bottom);
}

// Places the form at the fit of `wanted` with `frame`.
void ApplyFit(TCustomForm* form, const TRect& wanted, const TRect& frame) {
    FitWindow(wanted, frame, [form](const TRect& r) {
        form->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        return form->BoundsRect();
    });
}

} // namespace

bool KnownWindowFrame(const QWidget& window, TRect& frame) {
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr)
        return false;
    const QMargins m = handle->frameMargins();
    if (m.isNull())
        return false;
    frame = Rect(m.left(), m.top(), m.right(), m.bottom());
    LastFrame() = frame;
    return true;
}

TRect AssumedWindowFrame() {
    if (!IsNoFrame(LastFrame()))
        return LastFrame();
    // A title bar and a thin border, as most window managers draw them.
    return Rect(4, 30, 4, 4);
}

bool WindowFrameChanged(const QWidget& window, bool& pending, TRect& frame) {
    TRect known;
    if (!pending || !KnownWindowFrame(window, known))
        return false;
    pending = false;
    if (known == frame)
        return false;
    frame = known;
    return true;
}

void FitWindow(const TRect& wanted, const TRect& frame,
               const std::function<TRect(const TRect&)>& place) {
    const TRect area = WorkAreaFor(Outer(wanted, frame));
    const TRect r = place(FitWindowBounds(wanted, frame, area));
    // A window whose constraints keep it larger than the fit is placed again at the size it
    // took, so that its top-left corner is inside.
    const TRect fitted = FitWindowBounds(r, frame, area);
    if (fitted.Left != r.Left || fitted.Top != r.Top)
        place(Bounds(fitted.Left, fitted.Top, r.Width(), r.Height()));
}

TRect WindowFrameOf(TCustomForm* form) {
    if (!Framed(form))
        return TRect{};
    TRect frame;
    if (KnownFrame(form, frame))
        return frame;
    return AssumedWindowFrame();
}

TRect FitWindowBounds(const TRect& bounds, const TRect& frame, const TRect& area) {
    const int room = area.Width() - frame.Left - frame.Right;
    const int height = area.Height() - frame.Top - frame.Bottom;
    const int w = std::max(1, std::min(bounds.Width(), room));
    const int h = std::max(1, std::min(bounds.Height(), height));
    // Inside on the right and bottom first, then on the left and top, which win.
    int left = std::min(bounds.Left, area.Right - frame.Right - w);
    int top = std::min(bounds.Top, area.Bottom - frame.Bottom - h);
    left = std::max(left, area.Left + frame.Left);
    top = std::max(top, area.Top + frame.Top);
    return Bounds(left, top, w, h);
}

TRect WorkAreaFor(const TRect& r) {
    if (Screen == nullptr || Screen->MonitorCount() == 0)
        return Rect(0, 0, 1024, 768);
    long long most = 0;
    int best = -1, primary = 0;
    for (int i = 0; i < Screen->MonitorCount(); ++i) {
        const TMonitorInfo m = Screen->Monitors(i);
        if (m.Primary)
            primary = i;
        TRect common;
        if (!IntersectRect(common, r, m.WorkareaRect))
            continue;
        const long long size = static_cast<long long>(common.Width()) * common.Height();
        if (size > most) {
            most = size;
            best = i;
        }
    }
    return Screen->Monitors(best >= 0 ? best : primary).WorkareaRect;
}

void TCustomForm::FitOnScreen() {
    if (Parent() != nullptr)
        return;
    fitWanted_ = BoundsRect();
    fitFrame_ = WindowFrameOf(this);
    ApplyFit(this, fitWanted_, fitFrame_);
    TRect known;
    fitPending_ = Framed(this) && !KnownFrame(this, known);
}

void TCustomForm::WidgetFramed() {
    if (Visible() && HandleAllocated() && WindowFrameChanged(*Handle(), fitPending_, fitFrame_))
        ApplyFit(this, fitWanted_, fitFrame_);
}
