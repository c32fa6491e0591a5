#pragma once
// Keys as the keyboard delivers them, for window tests: to the open popup (a menu) when there is
// one, else to the focused widget, else to the active window, each event to wherever the
// keyboard is at that moment (a key that opens a menu is released in the menu).

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline QWidget* KeyboardTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

inline void PressKey(int qtKey, const QString& text = {}, Qt::KeyboardModifiers m = {}) {
    if (QWidget* w = KeyboardTarget()) {
        QKeyEvent e(QEvent::KeyPress, qtKey, m, text);
        QApplication::sendEvent(w, &e);
    }
}

inline void ReleaseKey(int qtKey, Qt::KeyboardModifiers m = {}) {
    if (QWidget* w = KeyboardTarget()) {
        QKeyEvent e(QEvent::KeyRelease, qtKey, m);
        QApplication::sendEvent(w, &e);
    }
}

// A key pressed and released.
inline void TypeKey(int qtKey, const QString& text = {}, Qt::KeyboardModifiers m = {}) {
    PressKey(qtKey, text, m);
    ReleaseKey(qtKey, m);
}
