// Repainting part of a window, what a resize repaints, a window's shape and its transparency.

#include "platform/forms/Controls.h"

#include "platform/graphics/Region_p.h"

#include <QWidget>

void TWinControl::InvalidateRect(const TRect& r) {
    if (widget_ == nullptr || r.IsEmpty())
        return;
    const TRect client = ClientRect();
    // r is in client coordinates; it is shifted by the client rectangle's origin into the widget's
    // coordinates before the repaint is asked for.
    widget_->update(r.Left + client.Left, r.Top + client.Top, r.Width(), r.Height());
}

void TWinControl::SetRepaintWholeOnResize(bool value) {
    repaintWholeOnResize_ = value;
    // With whole repaints off, the widget is marked as having static contents, so a resize
    // repaints only the newly exposed area.
    if (widget_ != nullptr)
        widget_->setAttribute(Qt::WA_StaticContents, !value);
}

void TWinControl::SetWindowRegion(const TRegion* region) {
    // The region is copied, so the caller keeps its own. Passing the region already held keeps it
    // rather than copying it onto itself.
    if (region == nullptr)
        windowRegion_.reset();
    else if (region != windowRegion_.get())
        windowRegion_ = std::make_unique<TRegion>(*region);
    if (widget_ == nullptr)
        return;
    // The mask limits both the window's shape and what it paints; the update repaints it with the
    // new shape.
    if (windowRegion_)
        widget_->setMask(TRegionQt::Of(*windowRegion_));
    else
        widget_->clearMask();
    widget_->update();
}

void TWinControl::SetTransparentWindow(bool on) {
    if (on == transparentWindow_)
        return;
    transparentWindow_ = on;
    if (widget_ == nullptr)
        return;
    // What lies under a transparent window is painted before it.
    widget_->setAttribute(Qt::WA_OpaquePaintEvent, PaintsOwnWidget() && !on);
    widget_->update();
}

bool TWinControl::GetWindowRegion(TRegion& region) const {
    if (!windowRegion_)
        return false;
    region = *windowRegion_;
    return true;
}
