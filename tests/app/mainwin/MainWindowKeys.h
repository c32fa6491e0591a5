#pragma once
// Keys typed in the program's windows as the keyboard delivers them, for the main window's
// keyboard tests: the window is given the keyboard first (as a window manager gives it back when
// a menu or a dialog closes; the offscreen platform leaves that to the program), and the control
// the keyboard's focus is on is found from the focused widget.

#include "platform/forms/Controls.h"
#include "tests/app/mainwin/MainWindowTestSupport.h"
#include "tests/support/KeyboardInput.h"

#include <QApplication>
#include <QWidget>

namespace mwtest {

// The window has the keyboard again when no menu or dialog is open.
inline void Activate(QWidget* window) {
    if (QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr)
        return;
    window->activateWindow();
    PumpUntil([window] { return QApplication::activeWindow() == window; }, 2000);
}

// A key typed in the window (or in its open menu).
inline void TypeIn(QWidget* window, int qtKey, Qt::KeyboardModifiers modifiers = {},
                   const QString& text = {}) {
    Activate(window);
    TypeKey(qtKey, text, modifiers);
}

// Puts the keyboard's focus on a control, as a click would.
inline void FocusOn(TWinControl* control) {
    Activate(control->Handle()->window());
    control->SetFocus();
    PumpUntil([control] { return QApplication::focusWidget() == control->Handle(); }, 2000);
}

// The control the keyboard's focus is on.
inline TControl* FocusedControl() {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget())
        if (TControl* c = FindControl(w))
            return c;
    return nullptr;
}

} // namespace mwtest
