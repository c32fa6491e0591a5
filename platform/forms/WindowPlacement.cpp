/*
 * Reads and restores a form's placement. GetWindowPlacement starts from the form's bounds and
 * state, and for a top-level form whose handle exists and that is maximised or minimised, it
 * prefers the widget's normal geometry. SetWindowPlacement sets the bounds and fits only an
 * already visible window.
 */
#include "platform/forms/WindowPlacement.h"

#include "platform/forms/Forms.h"

#include <QWidget>

TWindowPlacement GetWindowPlacement(TCustomForm* form) {
    TWindowPlacement wp;
    wp.NormalPosition = form->BoundsRect();
    wp.Zoomed = form->WindowState() == wsMaximized;
    if (form->HandleAllocated() && form->Parent() == nullptr) {
        QWidget* w = form->Handle();
        // A hidden widget reports itself as not maximised, so the form's own window state stands
        // until the window shows.
        wp.Zoomed = w->isVisible() ? w->isMaximized() : wp.Zoomed;
        if (wp.Zoomed || w->isMinimized()) {
            const QRect n = w->normalGeometry();
            if (n.isValid())
                wp.NormalPosition = Bounds(n.x(), n.y(), n.width(), n.height());
        }
    }
    return wp;
}

void SetWindowPlacement(TCustomForm* form, const TRect& normalPosition) {
    const TRect& r = normalPosition;
    form->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // A window not shown yet is fitted as it shows.
    if (form->Parent() == nullptr && form->HandleAllocated() && form->Handle()->isVisible())
        form->FitOnScreen();
}
