#pragma once
// Qt's own dialogs (the file, colour and font dialogs and the message boxes) are placed as the
// program's forms are (WindowFit_p.h): wholly on the screen, frame and title bar included, in the
// work area of the monitor that shows the program. Qt would centre such a dialog itself and then
// put its client area where it meant its frame to go; where the dialog is too large for the
// centre, that corner is the screen's own and the title bar lies above the screen.

#include "platform/graphics/Types.h"

#include <QEvent>
#include <QPointer>
#include <QShowEvent>

#include <optional>

class QWidget;

// Where one dialog goes and how it stays on the screen.
class TDialogPlacement {
public:
    // The top-left corner of the dialog's window, frame included, in screen coordinates; without
    // one the dialog is centred in the work area.
    void SetCorner(int x, int y) { corner_ = TPoint{x, y}; }
    // The dialog has its size and is about to appear: it is placed and fitted with the window
    // manager's frame, or with the one assumed while the window is not framed yet.
    void Shown(QWidget& dialog);
    // An event of the dialog: once the window manager's frame is known, and differs from the one
    // assumed, the dialog is placed again with it.
    void Event(QWidget& dialog, QEvent::Type type);

private:
    // Puts the dialog at its corner, or centred, with frame_ round it, wholly on the screen.
    void Place(QWidget& dialog) const;

    std::optional<TPoint> corner_;
    TRect frame_{};
    bool pending_ = false;
};

// A Qt dialog placed by a TDialogPlacement each time it shows.
template <class Dialog> class TPlacedDialog : public Dialog {
public:
    using Dialog::Dialog;
    TDialogPlacement& Placement() { return placement_; }

protected:
    void showEvent(QShowEvent* event) override {
        Dialog::showEvent(event); // Qt's own size and position first
        if (!event->spontaneous())
            placement_.Shown(*this);
    }
    bool event(QEvent* event) override {
        const QEvent::Type type = event->type();
        // A deferred delete frees the dialog inside its own event: nothing of it is read after.
        const QPointer<QWidget> alive(this);
        const bool result = Dialog::event(event);
        if (!alive.isNull())
            placement_.Event(*this, type);
        return result;
    }

private:
    TDialogPlacement placement_;
};

// Gives a shown dialog another size, within the screen: it grows about its centre, no larger
// than the work area holds, and moves the least way to stay wholly inside it.
void ResizeDialogOnScreen(QWidget& dialog, int width, int height);
