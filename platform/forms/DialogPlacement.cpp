#include "platform/forms/DialogPlacement_p.h"

#include "platform/forms/Forms.h"
#include "platform/forms/WindowFit_p.h"
#include "platform/forms/WindowPlacement.h"

#include <QWidget>

namespace {

TRect BoundsOf(const QWidget& widget) {
    const QRect g = widget.geometry();
    return Bounds(g.x(), g.y(), g.width(), g.height());
}

// The frame round the dialog's window: the window manager's once known, else the one assumed.
TRect FrameOf(const QWidget& dialog, bool& known) {
    TRect frame;
    known = KnownWindowFrame(dialog, frame);
    return known ? frame : AssumedWindowFrame();
}

// Fits the dialog's window, whose client area wants `wanted`, wholly onto the screen.
void Fit(QWidget& dialog, const TRect& wanted, const TRect& frame) {
    FitWindow(wanted, frame, [&dialog](const TRect& r) {
        dialog.setGeometry(r.Left, r.Top, r.Width(), r.Height());
        return BoundsOf(dialog);
    });
}

// The work area a dialog is centred in: that of the monitor showing the program's active form,
// else its main form, else the primary monitor's.
TRect CentringArea() {
    TCustomForm* form = Screen != nullptr ? Screen->ActiveForm() : nullptr;
    if ((form == nullptr || !form->Visible()) && Application != nullptr)
        form = Application->MainForm();
    if (form != nullptr && form->Visible())
        return WorkAreaFor(form->BoundsRect());
    return Screen != nullptr ? Screen->WorkAreaRect() : Rect(0, 0, 1024, 768);
}

} // namespace

void TDialogPlacement::Place(QWidget& dialog) const {
    const int width = dialog.width();
    const int height = dialog.height();
    TRect wanted;
    if (corner_) {
        wanted = Bounds(corner_->X + frame_.Left, corner_->Y + frame_.Top, width, height);
    } else {
        // Centred with its frame: the title bar as far from the top as the frame's bottom from
        // the bottom.
        const TRect area = CentringArea();
        const int left = area.Left + frame_.Left;
        const int top = area.Top + frame_.Top;
        const int room = area.Width() - frame_.Left - frame_.Right;
        const int depth = area.Height() - frame_.Top - frame_.Bottom;
        wanted = Bounds(left + (room - width) / 2, top + (depth - height) / 2, width, height);
    }
    Fit(dialog, wanted, frame_);
}

void TDialogPlacement::Shown(QWidget& dialog) {
    bool known = false;
    frame_ = FrameOf(dialog, known);
    pending_ = false;
    Place(dialog);
    pending_ = !known;
}

void TDialogPlacement::Event(QWidget& dialog, QEvent::Type type) {
    // The window manager tells of its frame with the first moves and the activation; the dialog
    // is then placed again as it was meant to be, its corner or its centre now with that frame.
    const bool framing =
        type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate;
    if (framing && dialog.isVisible() && WindowFrameChanged(dialog, pending_, frame_))
        Place(dialog);
}

void ResizeDialogOnScreen(QWidget& dialog, int width, int height) {
    bool known = false;
    const TRect frame = FrameOf(dialog, known);
    const TRect now = BoundsOf(dialog);
    // About its centre, so that a dialog centred when it showed stays so as it grows.
    const int left = now.Left - (width - now.Width()) / 2;
    const int top = now.Top - (height - now.Height()) / 2;
    Fit(dialog, Bounds(left, top, width, height), frame);
}
